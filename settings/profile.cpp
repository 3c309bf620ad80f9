#include "settings/profile.h"

namespace {

profile_t* replaced = nullptr;

} // namespace

profile_t& profile() {
    return replaced != nullptr ? *replaced : platform_profile();
}

void set_profile(profile_t* replacement) {
    replaced = replacement;
}

std::uint32_t profile_get_string(const char* section, const char* key, const char* default_text,
                                 char* buffer, std::uint32_t size, const char* path) {
    return profile().get_string(section, key, default_text, buffer, size, path);
}

std::uint32_t profile_get_int(const char* section, const char* key, std::int32_t default_value,
                              const char* path) {
    return profile().get_int(section, key, default_value, path);
}

void profile_write_string(const char* section, const char* key, const char* value,
                          const char* path) {
    profile().write_string(section, key, value, path);
}
