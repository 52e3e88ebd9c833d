/*
 * Runs parseInteger over a table of accepted and refused texts, one named test per row. Accepted
 * rows compare the value. Refused rows must throw AppError whose message quotes the text exactly
 * as given, blanks included.
 */
#include "app/integer_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/error_text.h"

namespace {

struct IntegerCase {
  const char* name;
  std::string text;
  std::optional<std::int32_t> value;  // nullopt: must be refused
  // gtest calls PrintTo to show a failing row, so the quoted text appears instead of the struct's
  // raw bytes.
  friend void PrintTo(const IntegerCase& row, std::ostream* out) { *out << "'" << row.text << "'"; }
};

class IntegerText : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerText, ReadsOrRefuses) {
  const auto& row = GetParam();
  if (row.value) {
    EXPECT_EQ(parseInteger(row.text), *row.value);
  } else {
    try {
      parseInteger(row.text);
      // Reaching FAIL means the text was accepted; exceptions other than AppError are not caught
      // here and fail the test as unexpected.
      FAIL() << "accepted '" << row.text << "'";
    } catch (const AppError& error) {
      EXPECT_EQ(std::string(error.what()), "'" + row.text + "' is not a valid integer value");
    }
  }
}

// The rows set out the grammar: leading spaces but not tabs, one optional sign, then decimal
// digits or hex after $, x, X or 0x, and nothing after. Hex is read as a 32-bit pattern, so
// $FFFFFFFF gives -1 and $100000000 is refused, while decimal must fit int32. The smallest value
// is written as -2147483647 - 1 because 2147483648 does not fit in int. The name lambda turns each
// row's name into its test name, which is why names use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, IntegerText,
    testing::Values(IntegerCase{"plain", "12", 12}, IntegerCase{"leading_blank", " 12", 12},
                    IntegerCase{"leading_blanks", "   7", 7}, IntegerCase{"plus", "+5", 5},
                    IntegerCase{"minus", "-5", -5}, IntegerCase{"zero", "0", 0},
                    IntegerCase{"dollar_hex", "$1F", 31}, IntegerCase{"x_hex", "x1f", 31},
                    IntegerCase{"upper_x_hex", "X10", 16}, IntegerCase{"zero_x_hex", "0x10", 16},
                    IntegerCase{"zero_upper_x_hex", "0X7fffffff", 2147483647},
                    IntegerCase{"negative_hex", "-$10", -16},
                    IntegerCase{"hex_bit_pattern", "$FFFFFFFF", -1},
                    IntegerCase{"largest", "2147483647", 2147483647},
                    IntegerCase{"smallest", "-2147483648", -2147483647 - 1},
                    IntegerCase{"empty", "", std::nullopt}, IntegerCase{"only_blanks", "  ", std::nullopt},
                    IntegerCase{"trailing_blank", "12 ", std::nullopt},
                    IntegerCase{"only_sign", "-", std::nullopt}, IntegerCase{"only_prefix", "$", std::nullopt},
                    IntegerCase{"letters", "abc", std::nullopt},
                    IntegerCase{"decimal_with_hex_digit", "1a", std::nullopt},
                    IntegerCase{"too_large", "2147483648", std::nullopt},
                    IntegerCase{"too_small", "-2147483649", std::nullopt},
                    IntegerCase{"hex_too_large", "$100000000", std::nullopt},
                    IntegerCase{"double_sign", "--1", std::nullopt},
                    IntegerCase{"tab_is_no_blank", "\t1", std::nullopt},
                    IntegerCase{"fraction", "1.5", std::nullopt}),
    [](const testing::TestParamInfo<IntegerCase>& row) { return std::string(row.param.name); });

}  // namespace
