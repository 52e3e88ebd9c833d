#pragma once

#include <cstdint>
#include <string>

// Reads a settings integer: leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "x" or "0x" (either case). The
// value must fit 32 bits; hexadecimal up to FFFFFFFF is taken as the 32-bit
// pattern it spells. Anything else, the empty text included, throws
// AppError("'<text>' is not a valid integer value").
std::int32_t parseInteger(const std::string& text);
