/*
 * Checks that setOwnEnvironment never overrides a value the user already set. It also checks that
 * while a WithoutOwnEnvironment guard is alive, only the variables the program added are hidden,
 * and that they come back once the guard ends.
 */
#include "app/own_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Maps an unset variable to a marker, so an unset variable and one set to an empty value compare
// differently.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "<unset>" : value;
}

TEST(OwnEnvironment, ProgramsWeStartSeeOnlyWhatTheUserSet) {
  ::setenv("PELLAVO_TEST_USERS_CHOICE", "users", 1);
  setOwnEnvironment("PELLAVO_TEST_USERS_CHOICE", "ours");  // the user's value wins
  setOwnEnvironment("PELLAVO_TEST_OURS", "ours");
  EXPECT_EQ(variable("PELLAVO_TEST_USERS_CHOICE"), "users");
  EXPECT_EQ(variable("PELLAVO_TEST_OURS"), "ours");
  {
    const WithoutOwnEnvironment forAnotherProgram;
    EXPECT_EQ(variable("PELLAVO_TEST_USERS_CHOICE"), "users");
    EXPECT_EQ(variable("PELLAVO_TEST_OURS"), "<unset>");
  }
  EXPECT_EQ(variable("PELLAVO_TEST_OURS"), "ours");
  ::unsetenv("PELLAVO_TEST_USERS_CHOICE");
}

}  // namespace
