#include "settings/ini_file.h"

#include "basics/text_file.h"
#include "basics/whole_file.h"
#include "settings/ini_text.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

using file_state = file_read_t::result;

// Through the one whole-file read, with no bound: a settings file is
// whatever size the user made it.
file_state read_file_bytes(const char* path, std::string& text) {
    try {
        switch (read_whole_file(path, std::numeric_limits<std::size_t>::max(), text)) {
        case whole_file_read::missing:
            return file_state::missing;
        case whole_file_read::read:
            return file_state::read;
        case whole_file_read::unreadable:
        case whole_file_read::too_large:
            break;
        }
    } catch (const std::exception&) {
        // A file too large to hold in memory.
        text.clear();
    }
    return file_state::unreadable;
}

std::optional<std::string> stored_value(const char* section, const char* key, const char* path) {
    if (section == nullptr || key == nullptr || path == nullptr) {
        return std::nullopt;
    }
    std::string text;
    if (read_file_bytes(path, text) != file_state::read) {
        return std::nullopt;
    }
    return ini_text::find_value(text, section, key);
}

} // namespace

file_read_t ini_read_file(const std::string& path) {
    file_read_t file;
    file.state = read_file_bytes(path.c_str(), file.bytes);
    if (file.state != file_state::read) {
        file.bytes.clear();
    }
    return file;
}

section_values_t ini_section_values(file_read_t file, std::string_view section) {
    if (file.state != file_state::read) {
        return {};
    }
    return ini_text::section_values(text_of_file(std::move(file.bytes)).text, section)
        .value_or(section_values_t{});
}

std::uint32_t ini_get_string(const char* section, const char* key, const char* default_text,
                             char* buffer, std::uint32_t size, const char* path) {
    if (size == 0) {
        return 0;
    }
    std::string text;
    if (std::optional<std::string> value = stored_value(section, key, path)) {
        text = std::move(*value);
    } else if (default_text != nullptr) {
        text = default_text;
        // Trailing blanks of the default are dropped, as Windows does.
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
    }
    const size_t copied = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<std::uint32_t>(copied);
}

std::uint32_t ini_get_int(const char* section, const char* key, std::int32_t default_value,
                          const char* path) {
    const std::optional<std::string> value = stored_value(section, key, path);
    if (!value || value->empty()) {
        return static_cast<std::uint32_t>(default_value);
    }
    return ini_text::to_profile_int(*value);
}

bool ini_write_string(const char* section, const char* key, const char* value, const char* path) {
    if (section == nullptr || key == nullptr || path == nullptr) {
        return false;
    }
    std::string text;
    const file_state state = read_file_bytes(path, text);
    if (state == file_state::unreadable) {
        return false;
    }
    const std::optional<std::string_view> new_value =
        value == nullptr ? std::nullopt : std::optional<std::string_view>(value);
    const std::string changed = ini_text::with_value(text, section, key, new_value);
    if (changed == text) {
        return true;
    }
    return replace_whole_file(path, changed);
}
