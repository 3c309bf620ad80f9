// Byte-string helpers of the in-house library. Text is held in UTF-8
// throughout; these work on bytes and leave every multi-byte character whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A lowered copy: A-Z become a-z, and the capitals Å, Ä and Ö (UTF-8
// C3 85, C3 84, C3 96) become å, ä and ö. Nothing else changes, the length
// included: no byte of any other character is touched.
std::string to_lower(std::string text);

// The trimming helpers differ only in the bytes they strip at the ends; any
// other byte, bytes above 127 included, ends the stripping.

// A space or a tab: a blank.
bool is_blank(char c);
// Strips blanks: the optional white space around an HTTP field value.
std::string_view trim_blanks(std::string_view text);

// Strips the C locale's white space (space, tab, line feed, vertical tab,
// form feed, carriage return): what Windows' profile functions strip around
// section names, key names and values.
std::string_view trim_white_space(std::string_view text);

// Strip spaces, tabs, line feeds and carriage returns: trim_left from the
// start, trim_right from the end, trim first from the start, then from the
// end. The settings' bool rule reads its text through trim.
std::string trim_left(std::string text);
std::string trim_right(std::string text);
std::string trim(std::string text);

// The settings file's bool rule: the text, trimmed as trim does, is true
// when it is "1" or, in any case, "true"; any other text ("yes", "0", the
// empty text) is false.
bool is_1_or_true(std::string_view text);
// The reading of the options the program writes as "yes" (a stored timer's
// repeat and looping sound): "yes" in any case is true as well, besides what
// is_1_or_true takes.
bool is_yes_1_or_true(std::string_view text);

// Whether the byte is one of "0" to "9".
bool is_decimal_digit(char c);

// The value of one hexadecimal digit (0-9, a-f, A-F); -1 for any other byte.
int hex_digit_value(char c);

// Whether a number may be written with zeros in front of it ("007").
// Refusing them refuses "0" itself: the form of counts and indexes that
// start at 1.
enum class leading_zeros { allowed, refused };

// The value of a text of decimal digits and nothing else (no sign, blank or
// point) when it is at most `largest`; nothing for the empty text, any other
// byte, a larger value, or a leading zero where they are refused. However
// many zeros lead, nothing overflows.
std::optional<std::uint64_t> decimal_number(std::string_view text, std::uint64_t largest,
                                            leading_zeros zeros);

// FNV-1a, 64 bits, of the bytes: a quick fingerprint to tell texts apart,
// not a hash that resists anyone choosing the bytes.
std::uint64_t fnv1a_64(std::string_view bytes);
