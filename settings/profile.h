// The three private-profile calls the settings framework makes. The Windows
// build calls the system's functions; other builds call our own
// (settings/ini_file.h), which behave the same for what the framework uses.
#pragma once

#include <cstdint>

std::uint32_t profile_get_string(const char* section, const char* key, const char* default_text,
                                 char* buffer, std::uint32_t size, const char* path);
std::uint32_t profile_get_int(const char* section, const char* key, std::int32_t default_value,
                              const char* path);
// A null value removes the key.
void profile_write_string(const char* section, const char* key, const char* value,
                          const char* path);
