#pragma once

#include <stdexcept>
#include <string>

// Text of the error box for a failure's message: a "." is appended when the
// message's last byte sorts after "." (so a message ending in a Chinese
// character or a letter gets one, one ending in "." or ")" keeps its end).
std::string errorBoxText(const std::string& message);

// printf-style "%d"/"%s" filling for the program's fixed error texts.
std::string formatMessage(const std::string& pattern, const std::string& value);
std::string formatMessage(const std::string& pattern, long long value);

// The failures the program raises itself carry their final text.
class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "List index out of bounds (%d)", raised for a child position that does not
// exist (catalogue entries, settings groups).
[[noreturn]] void throwListIndexError(long long index);
