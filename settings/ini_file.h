// The INI file on disk: its bytes, the one reader of its values and the one
// writer of its text, and on them our own private-profile functions.
//
// Every read of a value, a load's of a whole section and a single key's
// alike, decodes the file's bytes as text first (basics/text_file.h): a
// UTF-8 byte-order mark is no part of the first line, a file in UTF-16 or in
// the system locale's legacy code page reads as the same characters in
// UTF-8. Reading the raw bytes instead would make a file with a mark lose
// its first line to one reader and not to another.
//
// Our own profile functions take the arguments of GetPrivateProfileStringA,
// GetPrivateProfileIntA and WritePrivateProfileStringA and behave as those do
// for named sections and keys; a null section or key (which asks the system
// for a list of names) reads as a missing key and writes nothing. Every
// build's writes of one key go through ours, and all three are held to the
// system's where those exist. The format is described in
// settings/ini_text.h.
#pragma once

#include "basics/text_file.h"
#include "settings/ini_text.h"
#include "settings/section_values.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A whole file as read from disk.
struct file_read_t {
    enum class result { missing, read, unreadable };
    result state = result::missing;
    std::string bytes;
};

file_read_t ini_read_file(const std::string& path);

// The file's text: empty for a file that was not read. Taken by value: a
// caller done with the file's bytes moves them in.
file_text_t ini_file_text(file_read_t file);

// The values of the section in the text (settings/ini_text.h); empty for a
// missing section.
section_values_t ini_section_values(const file_text_t& text, std::string_view section);
section_values_t ini_section_values(file_read_t file, std::string_view section);

// One key's value as the load would read it, or the default when the file,
// section or key is missing. Blanks at the end of the default are dropped,
// as the system's functions drop them. The whole value, however long.
std::string ini_string(file_read_t file, std::string_view section, std::string_view key,
                       std::string_view default_text);
// One key's value as the integer the profile functions make of it
// (ini_text::to_profile_int), or the default when the key is missing or its
// value is empty.
std::uint32_t ini_int(file_read_t file, std::string_view section, std::string_view key,
                      std::int32_t default_value);

// The file's bytes after the changes: its text edited in one pass
// (ini_text::with_values) and written as UTF-8, with the byte-order mark
// when the file had one. A file in UTF-16 or in the legacy code page so
// becomes UTF-8 whole. Every new text of the file is worked out here.
std::string ini_bytes_with(const file_text_t& text, std::string_view section,
                           const std::vector<ini_text::key_change>& changes);

// Copies the key's value (ini_string), cut to size - 1 bytes and
// NUL-terminated, into the buffer. Returns the number of bytes copied before
// the NUL (size - 1 when it was cut).
std::uint32_t ini_get_string(const char* section, const char* key, const char* default_text,
                             char* buffer, std::uint32_t size, const char* path);

// The key's value as an integer (ini_int).
std::uint32_t ini_get_int(const char* section, const char* key, std::int32_t default_value,
                          const char* path);

// Sets the key's value, creating the file, section and key as needed; a null
// value removes the key. The file's new bytes are ini_bytes_with's, and it is
// replaced whole (basics/whole_file.h), so a failed write leaves the old
// file as it was; a read-only file is refused and a link is written through,
// as the system's functions do. Returns false when the file could not be
// read or written.
bool ini_write_string(const char* section, const char* key, const char* value, const char* path);
