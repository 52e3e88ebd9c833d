/*
 * Turns settings text into a 32-bit integer: parse skips blanks, takes a sign and then a base
 * prefix, adds up digits through digitValue and checks the running magnitude against a limit after
 * each one. parseInteger turns any failed parse into an AppError.
 */
#include "app/integer_text.h"

#include <optional>
#include <string_view>

#include "app/error_text.h"

namespace {

// Letters count as digits only in base 16; any other character gives nullopt, which makes parse
// reject the whole text.
std::optional<int> digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (base == 16 && c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (base == 16 && c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  if (value < 0) {
    return std::nullopt;
  }
  return value;
}

// Strips a hexadecimal prefix and returns the base it announces.
int takeBase(std::string_view& text) {
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    text.remove_prefix(1);
    return 16;
  }
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    return 16;
  }
  return 10;
}

std::optional<std::int32_t> parse(std::string_view text) {
  while (text.starts_with(' ')) {
    text.remove_prefix(1);
  }
  bool negative = false;
  // The sign comes before the prefix, so "-$10" gives -16, while "$-10" fails because '-' is not a
  // hexadecimal digit.
  if (text.starts_with('-') || text.starts_with('+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const int base = takeBase(text);
  // A text holding only blanks, a sign or a prefix ends here without a value.
  if (text.empty()) {
    return std::nullopt;
  }
  // 2147483648 is allowed only with a minus sign; hexadecimal allows up to FFFFFFFF whatever the
  // sign.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    const auto digit = digitValue(c, base);
    if (!digit) {
      return std::nullopt;
    }
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(*digit);
    // Checking after every digit keeps magnitude far below 2^64, so the multiplication never
    // overflows.
    if (magnitude > limit) {
      return std::nullopt;
    }
  }
  // The negation is two's complement in 64 bits, then cut to 32: "$FFFFFFFF" and "-1" both give
  // -1, and "-2147483648" gives INT32_MIN.
  const auto pattern = static_cast<std::uint32_t>(negative ? (~magnitude + 1) : magnitude);
  return static_cast<std::int32_t>(pattern);
}

}  // namespace

std::int32_t parseInteger(const std::string& text) {
  if (const auto value = parse(text)) {
    return *value;
  }
  throw AppError(formatMessage("'%s' is not a valid integer value", text));
}
