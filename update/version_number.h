// Version numbers: the decimal digits of a version text run together, so
// "v1.15" is 115 and a newer release always has a larger number.
#pragma once

#include <cstdint>
#include <string>

// The digits of the text in order as one number; every other character is
// skipped, and a text without digits gives 0. Digits beyond the 32-bit range
// wrap instead of overflowing.
std::int32_t version_number(const std::string& text);

// The number a version file begins with, read like a formatted stream
// extraction: leading white space skipped, an optional sign, then decimal
// digits up to the first character that cannot continue them. 0 when no
// number can be read or it does not fit in 32 bits.
std::int32_t leading_version_number(const std::string& text);
