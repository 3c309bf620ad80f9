// UTF-8, the form every text takes in memory: whether bytes are well-formed
// UTF-8, where a text may be cut without breaking a character (and marked as
// cut), and the bytes of one character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The byte-order mark some editors put at the start of a UTF-8 file.
inline constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// Whether the bytes are well-formed UTF-8 as RFC 3629 section 4 defines it:
// no overlong forms, no surrogates (U+D800 to U+DFFF), nothing above
// U+10FFFF, no sequence cut short. Plain ASCII is.
bool is_utf8(std::string_view bytes);

// The longest start of the text of at most most_bytes bytes that does not
// end inside a character: a cut never leaves part of a multi-byte sequence.
// Bytes that are not UTF-8 count as characters of their own.
std::string_view cut_at_character(std::string_view text, std::size_t most_bytes);

// The text whole when it has at most most_bytes bytes; else its start, cut at
// a character, with "..." after it to show that it goes on, all within
// most_bytes (just "..." when most_bytes leaves no room for more).
std::string cut_with_ellipsis(std::string_view text, std::size_t most_bytes);

// Appends the UTF-8 bytes of a code point (one that is no surrogate and not
// above U+10FFFF).
void append_utf8(std::string& text, char32_t code_point);
