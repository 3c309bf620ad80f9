// The private-profile (INI) text format as the Windows profile functions read
// and edit it, as pure functions on the file's text: one reader of a
// section's values and one editor of the text. Every read of the settings
// file's values and every new text of it go through these, on the text
// settings/ini_file.h decodes from the file's bytes.
//
// Reading: lines end at LF (a CR before it is dropped); a line whose first
// non-blank byte is '[' and which holds a ']' opens a section named by the
// trimmed text between them; any other non-blank line is an entry,
// "name=value", with blanks
// trimmed around the name and the value and one pair of matching quotation
// marks (" or ') around the value removed. Names match without regard to
// case. A line without '=' names a key that has no value, which reads as
// absent. Only the first section of a name counts, and within it only the
// first entry of a name. Lines before the first section belong to no section.
// Comment lines (";...") are entries like any other, as Windows has them.
//
// Editing changes only the line concerned and leaves every other byte as it
// was: a new key goes after the last non-blank line of its section, a new
// section goes at the end of the file, and new lines end in CR LF, which is
// what Windows writes (and Wine too), whatever the existing lines end in.
#pragma once

#include "settings/section_values.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ini_text {

// The values of the first section of the name, keyed by the lowered and
// trimmed key name, as the profile functions read each key: the first entry
// of a name counts, and a line without '=' reads as absent and hides the
// later ones of its name. Nothing when the section is missing.
std::optional<section_values_t> section_values(std::string_view text, std::string_view section);

// One key's new value, or its removal when there is none.
struct key_change {
    std::string key;
    std::optional<std::string> value;
};

// The file's text after all the changes, made in one pass: each existing key
// changes in place (its first entry), a removed key's line goes, and new
// keys go in the order given after the last non-blank line of the section
// that stays (or into a new section at the end, none when no key is added).
// Key names must differ from one another. Returns the text unchanged when
// there is nothing to do. For a section without blank lines this is the
// same as making the changes one at a time.
std::string with_values(std::string_view text, std::string_view section,
                        const std::vector<key_change>& changes);

// The integer the profile functions make of a value: optional blanks and
// sign, a 0x, 0o or 0b base prefix, then digits up to the first byte that is
// not one; wraps modulo 2^32 like the Windows conversion does.
std::uint32_t to_profile_int(std::string_view value);

} // namespace ini_text
