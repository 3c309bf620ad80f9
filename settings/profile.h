// The seam between the settings framework and the INI file on disk: the
// file's bytes, which every read of its values decodes (settings/ini_file.h),
// and the single-key write. The Windows build writes through the system's
// profile functions; other builds through our own (settings/ini_file.h),
// which behave the same for what the framework uses. Tests set their own to
// count or break what reaches the file.
#pragma once

#include "settings/ini_file.h"

#include <string>

class profile_t {
  public:
    virtual ~profile_t() = default;

    // The file's bytes, whole.
    virtual file_read_t read_file(const std::string& path) = 0;
    // A null value removes the key. False when the file could not be written.
    virtual bool write_string(const char* section, const char* key, const char* value,
                              const char* path) = 0;
};

// The profile in use: the platform's unless a test has set another.
profile_t& profile();
profile_t& platform_profile();
// Sets the profile in use; nullptr restores the platform's.
void set_profile(profile_t* replacement);
