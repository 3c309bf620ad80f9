// Our own private-profile functions on real files, for the builds that have
// no Windows profile functions (and for comparing with them where they
// exist). They take the arguments of GetPrivateProfileStringA,
// GetPrivateProfileIntA and WritePrivateProfileStringA and behave as those do
// for named sections and keys; a null section or key (which asks the system
// for a list of names) reads as a missing key and writes nothing. The format
// is described in settings/ini_text.h.
#pragma once

#include "settings/section_values.h"

#include <cstdint>
#include <string>
#include <string_view>

// A whole file as read from disk.
struct file_read_t {
    enum class result { missing, read, unreadable };
    result state = result::missing;
    std::string bytes;
};

file_read_t ini_read_file(const std::string& path);

// The values of the file's section (settings/ini_text.h), read from its
// bytes as text (basics/text_file.h): a UTF-8 byte-order mark is no part of
// the first line, and a file in the system locale's legacy code page reads
// as the same characters in UTF-8. Empty for a missing file or section.
// Taken by value: a caller done with the file's bytes moves them in.
section_values_t ini_section_values(file_read_t file, std::string_view section);

// Copies the key's value, or the default when the file, section or key is
// missing, into the buffer, cut to size - 1 bytes and NUL-terminated. Returns
// the number of bytes copied before the NUL (size - 1 when it was cut).
std::uint32_t ini_get_string(const char* section, const char* key, const char* default_text,
                             char* buffer, std::uint32_t size, const char* path);

// The key's value as an integer, or the default when the key is missing or
// its value is empty.
std::uint32_t ini_get_int(const char* section, const char* key, std::int32_t default_value,
                          const char* path);

// Sets the key's value, creating the file, section and key as needed; a null
// value removes the key. The file is replaced whole (basics/whole_file.h),
// so a failed write leaves the old file as it was; a read-only file is
// refused and a link is written through, as the system's functions do.
// Returns false when the file could not be read or written.
bool ini_write_string(const char* section, const char* key, const char* value, const char* path);
