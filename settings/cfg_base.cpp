#include "settings/cfg_base.h"

#include "basics/text.h"
#include "settings/profile.h"

#include <utility>

namespace {

const std::string settings_section = "Settings";

// A value can be no longer than the file that holds it; this only bounds the
// retries when a read keeps filling the buffer.
constexpr std::uint32_t largest_value_buffer = 64u * 1024u * 1024u;

} // namespace

// The profile call reports a cut value by filling the buffer to size - 1, so a
// full buffer is retried with a larger one: a long message or program path
// must not come back shortened, or the next save would store it shortened.
std::string read_string(const std::string& section, const std::string& key,
                        const std::string& default_text, const std::string& path) {
    std::string buffer(512, '\0');
    for (;;) {
        const auto size = static_cast<std::uint32_t>(buffer.size());
        const std::uint32_t length = profile_get_string(
            section.c_str(), key.c_str(), default_text.c_str(), buffer.data(), size, path.c_str());
        if (length + 1 < size || size >= largest_value_buffer) {
            buffer.resize(buffer.find('\0'));
            return buffer;
        }
        buffer.assign(static_cast<size_t>(size) * 2, '\0');
    }
}

std::int32_t read_int(const std::string& section, const std::string& key,
                      std::int32_t default_value, const std::string& path) {
    return static_cast<std::int32_t>(
        profile_get_int(section.c_str(), key.c_str(), default_value, path.c_str()));
}

bool read_bool(const std::string& section, const std::string& key, bool default_value,
               const std::string& path) {
    const std::string text = trim(read_string(section, key, default_value ? "1" : "0", path));
    return text == "1" || to_lower(text) == "true";
}

void write_string(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& path) {
    profile_write_string(section.c_str(), key.c_str(), value.c_str(), path.c_str());
}

void write_int(const std::string& section, const std::string& key, std::int32_t value,
               const std::string& path) {
    write_string(section, key, std::to_string(value), path);
}

void write_bool(const std::string& section, const std::string& key, bool value,
                const std::string& path) {
    write_string(section, key, value ? "true" : "false", path);
}

void delete_key(const std::string& section, const std::string& key, const std::string& path) {
    profile_write_string(section.c_str(), key.c_str(), nullptr, path.c_str());
}

cfg_base_t::cfg_base_t(std::string path) : ini_path(std::move(path)) {
    add_int("MainWindowWidth", main_window_width, 500);
    add_int("MainWindowHeight", main_window_height, 300);
}

void cfg_base_t::add_bool(const std::string& name, bool& member, bool default_value) {
    member = default_value;
    bool_settings[name] = &member;
}

void cfg_base_t::add_int(const std::string& name, std::int32_t& member,
                         std::int32_t default_value) {
    member = default_value;
    int_settings[name] = &member;
}

void cfg_base_t::add_list(const std::string& name, std::vector<std::string>& member,
                          const std::vector<std::string>& default_list) {
    member = default_list;
    list_settings[name] = &member;
}

bool cfg_base_t::key_exists(const std::string& section, const std::string& key) const {
    char buffer[256];
    profile_get_string(section.c_str(), key.c_str(), cfg_base_t_absent_marker, buffer,
                       sizeof buffer, ini_path.c_str());
    return std::string(buffer) != cfg_base_t_absent_marker;
}

bool cfg_base_t::load() {
    for (auto& [name, member] : bool_settings) {
        *member = read_bool(settings_section, name, *member, ini_path);
    }
    for (auto& [name, member] : int_settings) {
        *member = read_int(settings_section, name, *member, ini_path);
    }
    for (auto& [name, member] : list_settings) {
        if (!key_exists(settings_section, name + "1")) {
            continue;
        }
        member->clear();
        for (size_t index = 1; key_exists(settings_section, name + std::to_string(index));
             ++index) {
            member->push_back(
                read_string(settings_section, name + std::to_string(index), "", ini_path));
        }
    }
    return true;
}

bool cfg_base_t::save() {
    for (const auto& [name, member] : bool_settings) {
        write_bool(settings_section, name, *member, ini_path);
    }
    for (const auto& [name, member] : int_settings) {
        write_int(settings_section, name, *member, ini_path);
    }
    for (const auto& [name, member] : list_settings) {
        for (size_t index = 0; index < member->size(); ++index) {
            write_string(settings_section, name + std::to_string(index + 1), (*member)[index],
                         ini_path);
        }
        for (size_t index = member->size() + 1;
             key_exists(settings_section, name + std::to_string(index)); ++index) {
            delete_key(settings_section, name + std::to_string(index), ini_path);
        }
    }
    return true;
}
