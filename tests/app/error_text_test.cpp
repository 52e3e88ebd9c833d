/*
 * Checks how error messages are prepared for the error box: errorBoxText and the pattern filling
 * done by formatMessage.
 */
#include "app/error_text.h"

#include <gtest/gtest.h>

namespace {

// Worked rows: ')' and a blank sort before '.', so nothing is added; '/' and '9' sort after it and
// get one; a message ending in '.' is left alone; the empty message stays empty.
TEST(ErrorBoxText, AppendsAFullStopOnlyAfterCharactersThatSortAfterIt) {
  const struct {
    std::string message;
    std::string shown;
  } rows[] = {
      {"Resource X not found", "Resource X not found."},
      {"List index out of bounds (3)", "List index out of bounds (3)"},  // ")" sorts before "."
      {"Done.", "Done."},
      {"ends with a blank ", "ends with a blank "},
      {"path/", "path/."},
      {"9", "9."},
      {"应用程序背景音乐模块损坏", "应用程序背景音乐模块损坏."},
      {"", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(errorBoxText(row.message), row.shown) << row.message;
  }
}

TEST(ErrorBoxText, FillsTheProgramsMessagePatterns) {
  EXPECT_EQ(formatMessage("Resource %s not found", "ABC"), "Resource ABC not found");
  EXPECT_EQ(formatMessage("List index out of bounds (%d)", -1), "List index out of bounds (-1)");
  EXPECT_THROW(throwListIndexError(4), AppError);
}

}  // namespace
