#include "settings/ini_file.h"

#include "settings/ini_text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <system_error>

namespace {

using file_state = file_read_t::result;

file_state read_whole_file(const char* path, std::string& text) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return file_state::missing;
    }
    if (error || status.type() != std::filesystem::file_type::regular) {
        return file_state::unreadable;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return file_state::unreadable;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return in.bad() ? file_state::unreadable : file_state::read;
    } catch (const std::exception&) {
        return file_state::unreadable;
    }
}

// Writes beside the target and renames over it, so that a reader (or a crash)
// sees either the old file or the new one, never a torn one.
bool replace_file(const char* path, const std::string& text) {
    const std::filesystem::path target(path);
    // A name no other writer picks: two programs saving at once must not
    // write into one temporary file.
    static std::random_device seed;
    std::filesystem::path temporary = target;
    temporary += ".~" + std::to_string(seed()) + std::to_string(seed()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::optional<std::string> stored_value(const char* section, const char* key, const char* path) {
    if (section == nullptr || key == nullptr || path == nullptr) {
        return std::nullopt;
    }
    std::string text;
    if (read_whole_file(path, text) != file_state::read) {
        return std::nullopt;
    }
    return ini_text::find_value(text, section, key);
}

} // namespace

file_read_t ini_read_file(const std::string& path) {
    file_read_t file;
    file.state = read_whole_file(path.c_str(), file.bytes);
    if (file.state != file_state::read) {
        file.bytes.clear();
    }
    return file;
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
    const file_state state = read_whole_file(path, text);
    if (state == file_state::unreadable) {
        return false;
    }
    const std::optional<std::string_view> new_value =
        value == nullptr ? std::nullopt : std::optional<std::string_view>(value);
    const std::string changed = ini_text::with_value(text, section, key, new_value);
    if (changed == text) {
        return true;
    }
    return replace_file(path, changed);
}
