// Byte-string helpers of the in-house library. Text is held in the system's
// ANSI code page throughout, so these work on bytes, not characters.
#pragma once

#include <string>

// A lowered copy: A-Z become a-z, and the Windows-1252 capitals with ring or
// diaeresis (0xC5, 0xC4, 0xD6) become their small forms. Other bytes, length
// and order stay as they are.
std::string to_lower(std::string text);
