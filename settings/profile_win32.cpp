#include "settings/profile.h"

#include <windows.h>

std::uint32_t profile_get_string(const char* section, const char* key, const char* default_text,
                                 char* buffer, std::uint32_t size, const char* path) {
    return GetPrivateProfileStringA(section, key, default_text, buffer, size, path);
}

std::uint32_t profile_get_int(const char* section, const char* key, std::int32_t default_value,
                              const char* path) {
    return GetPrivateProfileIntA(section, key, default_value, path);
}

void profile_write_string(const char* section, const char* key, const char* value,
                          const char* path) {
    WritePrivateProfileStringA(section, key, value, path);
}
