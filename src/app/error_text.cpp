/*
 * Builds the program's fixed error texts: the error box's closing "." rule, filling one
 * placeholder into a pattern, and the list index failure raised as an AppError with its final
 * text.
 */
#include "app/error_text.h"

std::string errorBoxText(const std::string& message) {
  // The last byte is compared unsigned, so UTF-8 bytes (0x80 and up) count as after "."; "Done"
  // becomes "Done.", "(3)" stays as it is, and an empty message stays empty.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    return message + ".";
  }
  return message;
}

namespace {
// Only the first occurrence of token is replaced; a pattern without it comes back unchanged.
std::string replaceFirst(const std::string& pattern, const std::string& token,
                         const std::string& value) {
  std::string text = pattern;
  if (const auto at = text.find(token); at != std::string::npos) {
    text.replace(at, token.size(), value);
  }
  return text;
}
}  // namespace

std::string formatMessage(const std::string& pattern, const std::string& value) {
  return replaceFirst(pattern, "%s", value);
}

std::string formatMessage(const std::string& pattern, long long value) {
  return replaceFirst(pattern, "%d", std::to_string(value));
}

void throwListIndexError(long long index) {
  throw AppError(formatMessage("List index out of bounds (%d)", index));
}
