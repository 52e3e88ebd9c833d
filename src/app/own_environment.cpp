/*
 * Keeps a list of the variables the program set for itself, so that WithoutOwnEnvironment removes
 * exactly those and restores their values when it ends.
 */
#include "app/own_environment.h"

#include <cstdlib>

namespace {

std::vector<std::string>& ownNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

void setOwnEnvironment(const char* name, const char* value) {
  // A variable that is already present, even if it is empty, is left alone and is not recorded.
  if (std::getenv(name) == nullptr) {
    ::setenv(name, value, 1);
    ownNames().emplace_back(name);
  }
}

WithoutOwnEnvironment::WithoutOwnEnvironment() {
  for (const std::string& name : ownNames()) {
    // Only the names that are still set get stored, so the destructor does not bring back a
    // variable that was removed since.
    if (const char* value = std::getenv(name.c_str())) {
      removed_.emplace_back(name, value);
      ::unsetenv(name.c_str());
    }
  }
}

WithoutOwnEnvironment::~WithoutOwnEnvironment() {
  for (const auto& [name, value] : removed_) {
    ::setenv(name.c_str(), value.c_str(), 1);
  }
}
