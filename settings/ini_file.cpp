/*
 * Takes a path to bytes, bytes to text and text to the values of one section, and goes the same
 * way back for a write. The lookups on a file_read_t and the C-style functions on a path end in
 * the same section map, so a single key reads as it would in a whole section. No file content is
 * kept between calls, so a call that gets as far as the file reads it whole again. The edit of the
 * text is left to ini_text and the swap on disk to replace_whole_file.
 */
#include "settings/ini_file.h"

#include "basics/text.h"
#include "basics/whole_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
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
        // These two leave the switch for the unreadable result at the end, as the exception does.
        // Missing stays apart from them because a write may create a missing file but must not
        // replace one it could not read.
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

std::optional<std::string> stored_value(file_read_t file, std::string_view section,
                                        std::string_view key) {
    const section_values_t values = ini_section_values(std::move(file), section);
    // The map is keyed by lowered names, so the key is trimmed and lowered before the lookup: "
    // Width " asks for "width".
    const std::optional<std::string_view> value =
        values.find(to_lower(std::string(trim_white_space(key))));
    // The view must not outlive values, which ends with this call, so the text is copied out.
    return value ? std::optional<std::string>(*value) : std::nullopt;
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

file_text_t ini_file_text(file_read_t file) {
    if (file.state != file_state::read) {
        file.bytes.clear();
    }
    return text_of_file(std::move(file.bytes));
}

section_values_t ini_section_values(const file_text_t& text, std::string_view section) {
    return ini_text::section_values(text.text, section).value_or(section_values_t{});
}

section_values_t ini_section_values(file_read_t file, std::string_view section) {
    return ini_section_values(ini_file_text(std::move(file)), section);
}

std::string ini_string(file_read_t file, std::string_view section, std::string_view key,
                       std::string_view default_text) {
    // A key that is there with an empty value returns the empty text, not the default; ini_int
    // differs and takes its default then.
    if (std::optional<std::string> value = stored_value(std::move(file), section, key)) {
        return std::move(*value);
    }
    // Trailing blanks of the default are dropped, as Windows does.
    while (!default_text.empty() && default_text.back() == ' ') {
        default_text.remove_suffix(1);
    }
    return std::string(default_text);
}

std::uint32_t ini_int(file_read_t file, std::string_view section, std::string_view key,
                      std::int32_t default_value) {
    const std::optional<std::string> value = stored_value(std::move(file), section, key);
    if (!value || value->empty()) {
        return static_cast<std::uint32_t>(default_value);
    }
    // Text that does not start with a number gives 0 here, not the default: "abc" reads as 0.
    return ini_text::to_profile_int(*value);
}

std::string ini_bytes_with(const file_text_t& text, std::string_view section,
                           const std::vector<ini_text::key_change>& changes) {
    return file_bytes_of(ini_text::with_values(text.text, section, changes), text.byte_order_mark);
}

std::uint32_t ini_get_string(const char* section, const char* key, const char* default_text,
                             char* buffer, std::uint32_t size, const char* path) {
    // There is no room even for the NUL, so the buffer stays untouched; size - 1 below would wrap
    // round to the largest value.
    if (size == 0) {
        return 0;
    }
    const std::string_view fallback = default_text != nullptr ? default_text : "";
    // An empty file_read_t has the state missing, so a null argument still gets the default with
    // its trailing blanks dropped.
    const std::string text = section == nullptr || key == nullptr || path == nullptr
                                 ? ini_string({}, "", "", fallback)
                                 : ini_string(ini_read_file(path), section, key, fallback);
    // With size 4 and the text "12345", three bytes and the NUL are written and 3 is returned.
    const size_t copied = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<std::uint32_t>(copied);
}

std::uint32_t ini_get_int(const char* section, const char* key, std::int32_t default_value,
                          const char* path) {
    if (section == nullptr || key == nullptr || path == nullptr) {
        return static_cast<std::uint32_t>(default_value);
    }
    return ini_int(ini_read_file(path), section, key, default_value);
}

bool ini_write_string(const char* section, const char* key, const char* value, const char* path) {
    if (section == nullptr || key == nullptr || path == nullptr) {
        return false;
    }
    file_read_t file = ini_read_file(path);
    // Going on would start from an empty text and replace the user's whole file with this one key.
    if (file.state == file_state::unreadable) {
        return false;
    }
    const std::string before = file.bytes;
    std::optional<std::string> new_value;
    if (value != nullptr) {
        new_value = value;
    }
    const std::string after =
        ini_bytes_with(ini_file_text(std::move(file)), section, {{key, std::move(new_value)}});
    // The comparison is of bytes, not values: "key = 1" set to 1 becomes "key=1" and is written,
    // while "key=1" is left alone.
    if (after == before) {
        return true;
    }
    return replace_whole_file(path, after);
}
