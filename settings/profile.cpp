#include "settings/profile.h"

#include "basics/text_file.h"

namespace {

profile_t* replaced = nullptr;

} // namespace

profile_t& profile() {
    return replaced != nullptr ? *replaced : platform_profile();
}

void set_profile(profile_t* replacement) {
    replaced = replacement;
}

ini_text::section_values_t profile_read_section(const std::string& section, const std::string& path,
                                                const file_read_t& file) {
    const file_text_t text = text_of_file(file.bytes);
    if (text.byte_order_mark || text.from_legacy_code_page) {
        return ini_text::section_values(text.text, section).value_or(ini_text::section_values_t{});
    }
    return profile().read_section(section, path, file);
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
