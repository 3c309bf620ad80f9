// Feeds any bytes to our INI reader and writer: neither may crash or hang, and
// a value written under a name the format can hold reads back as written,
// apart from what the format itself does to it (blanks around it dropped, one
// pair of matching quotation marks removed).
#include "basics/text.h"
#include "settings/ini_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace {

bool is_format_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string without_blanks_around(std::string text) {
    while (!text.empty() && is_format_blank(text.back())) {
        text.pop_back();
    }
    size_t first = 0;
    while (first < text.size() && is_format_blank(text[first])) {
        ++first;
    }
    return text.substr(first);
}

// What reading gives back for a value that was written.
std::string as_read_back(const std::string& written) {
    std::string text = without_blanks_around(written);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

bool holds_line_end_or_nul(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Names that a line of the file can hold: no line end, a key without '=' that
// does not look like a section header, a section without ']'.
bool storable_section(const std::string& name) {
    const std::string bare = without_blanks_around(name);
    return !bare.empty() && !holds_line_end_or_nul(name) && name.find(']') == std::string::npos;
}

bool storable_key(const std::string& name) {
    const std::string bare = without_blanks_around(name);
    return !bare.empty() && !holds_line_end_or_nul(name) && name.find('=') == std::string::npos &&
           bare.front() != '[';
}

// One key's value as a read of the section finds it.
std::optional<std::string> value_of(const std::string& file, const std::string& section,
                                    const std::string& key) {
    const auto values = ini_text::section_values(file, section);
    if (!values) {
        return std::nullopt;
    }
    const auto found = values->find(to_lower(without_blanks_around(key)));
    return found ? std::optional<std::string>(*found) : std::nullopt;
}

std::string with_change(const std::string& file, const std::string& section, const std::string& key,
                        std::optional<std::string> value) {
    return ini_text::with_values(file, section, {{key, std::move(value)}});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(24);
    const std::string key = input.ConsumeRandomLengthString(24);
    const std::string value = input.ConsumeRandomLengthString(80);
    const bool remove = input.ConsumeBool();
    const std::string file = input.ConsumeRemainingBytesAsString();

    const std::optional<std::string> before = value_of(file, section, key);
    if (before) {
        (void)ini_text::to_profile_int(*before);
    }
    (void)ini_text::to_profile_int(value);

    if (remove) {
        const std::string after = with_change(file, section, key, std::nullopt);
        // Removing never adds anything, and a key that reads as present goes.
        if (after.size() > file.size() || (before && after.size() == file.size())) {
            std::abort();
        }
        return 0;
    }

    const std::string after = with_change(file, section, key, value);
    if (storable_section(section) && storable_key(key) && !holds_line_end_or_nul(value)) {
        const std::optional<std::string> read_back = value_of(after, section, key);
        if (!read_back || *read_back != as_read_back(value)) {
            std::abort();
        }
        // Writing the same value again changes nothing.
        if (with_change(after, section, key, value) != after) {
            std::abort();
        }
    }
    return 0;
}
