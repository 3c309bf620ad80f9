// The seam between the settings framework and the INI file on disk. The
// Windows build reads through the system's profile functions; other builds
// through our own (settings/ini_file.h), which behave the same for what the
// framework uses. Tests set their own to count or break what reaches the file.
#pragma once

#include "settings/ini_file.h"
#include "settings/ini_text.h"

#include <cstdint>
#include <string>

class profile_t {
  public:
    virtual ~profile_t() = default;

    // The file's bytes, whole.
    virtual file_read_t read_file(const std::string& path) = 0;
    // The values of the section's keys, read as a call per key would read
    // them. The Windows build lists the section with one system call; other
    // builds read the file's bytes, just read by read_file.
    virtual ini_text::section_values_t
    read_section(const std::string& section, const std::string& path, const file_read_t& file) = 0;

    virtual std::uint32_t get_string(const char* section, const char* key, const char* default_text,
                                     char* buffer, std::uint32_t size, const char* path) = 0;
    virtual std::uint32_t get_int(const char* section, const char* key, std::int32_t default_value,
                                  const char* path) = 0;
    // A null value removes the key. False when the file could not be written.
    virtual bool write_string(const char* section, const char* key, const char* value,
                              const char* path) = 0;
};

// The profile in use: the platform's unless a test has set another.
profile_t& profile();
profile_t& platform_profile();
// Sets the profile in use; nullptr restores the platform's.
void set_profile(profile_t* replacement);

// The section's values as the profile in use reads them from a file's bytes.
// A file with a UTF-8 byte-order mark, or in the system locale's legacy code
// page (basics/text_file.h), is read here instead: the system's functions
// would take the mark for part of the first line, and read the legacy bytes
// in the program's own code page.
ini_text::section_values_t profile_read_section(const std::string& section, const std::string& path,
                                                const file_read_t& file);

// The single-key calls, through the profile in use.
std::uint32_t profile_get_string(const char* section, const char* key, const char* default_text,
                                 char* buffer, std::uint32_t size, const char* path);
std::uint32_t profile_get_int(const char* section, const char* key, std::int32_t default_value,
                              const char* path);
void profile_write_string(const char* section, const char* key, const char* value,
                          const char* path);
