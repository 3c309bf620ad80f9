#include "settings/profile.h"

#include "settings/ini_file.h"

std::uint32_t profile_get_string(const char* section, const char* key, const char* default_text,
                                 char* buffer, std::uint32_t size, const char* path) {
    return ini_get_string(section, key, default_text, buffer, size, path);
}

std::uint32_t profile_get_int(const char* section, const char* key, std::int32_t default_value,
                              const char* path) {
    return ini_get_int(section, key, default_value, path);
}

void profile_write_string(const char* section, const char* key, const char* value,
                          const char* path) {
    ini_write_string(section, key, value, path);
}
