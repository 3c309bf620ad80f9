#include "timers/running_state_text.h"

#include "basics/text.h"

#include <array>
#include <cstddef>

namespace {

const std::string header = "Clockmonger running timers 1";
const std::string timer_line = "[timer]";
const std::string end_line = "[end]";
constexpr std::array<const char*, 6> keys = {"name", "time", "message", "program", "stored", "due"};

// Year 10000: a due time beyond it is damage, not a timer.
constexpr std::int64_t latest_due = 253402300800;

std::string encoded(const std::string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '%' || byte < 0x20) {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> decoded(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        if (i + 2 >= value.size()) {
            return std::nullopt;
        }
        const int high = hex_digit_value(value[i + 1]);
        const int low = hex_digit_value(value[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<std::int64_t> due_time(const std::string& text) {
    if (text.empty() || text.size() > 12) {
        return std::nullopt;
    }
    std::int64_t due = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        due = due * 10 + (c - '0');
    }
    if (due > latest_due) {
        return std::nullopt;
    }
    return due;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        // An editor may have saved it with CR LF; a CR inside a value is
        // always encoded.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// One [timer] block's values, from the line after its [timer] on.
std::optional<recorded_timer> parse_record(const std::vector<std::string>& lines,
                                           std::size_t first) {
    if (first + keys.size() > lines.size()) {
        return std::nullopt;
    }
    std::array<std::string, keys.size()> values;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string prefix = std::string(keys[k]) + "=";
        const std::string& line = lines[first + k];
        if (line.compare(0, prefix.size(), prefix) != 0) {
            return std::nullopt;
        }
        auto value = decoded(line.substr(prefix.size()));
        if (!value) {
            return std::nullopt;
        }
        values[k] = std::move(*value);
    }
    recorded_timer record;
    record.name = values[0];
    record.time_text = values[1];
    record.message = values[2];
    record.program = values[3];
    if (values[4] != "yes" && values[4] != "no") {
        return std::nullopt;
    }
    record.stored = values[4] == "yes";
    const auto due = due_time(values[5]);
    if (!due) {
        return std::nullopt;
    }
    record.due = *due;
    return record;
}

} // namespace

std::string running_state_text(const std::vector<recorded_timer>& records) {
    std::string text = header + "\n";
    for (const recorded_timer& record : records) {
        text += timer_line + "\n";
        text += "name=" + encoded(record.name) + "\n";
        text += "time=" + encoded(record.time_text) + "\n";
        text += "message=" + encoded(record.message) + "\n";
        text += "program=" + encoded(record.program) + "\n";
        text += std::string("stored=") + (record.stored ? "yes" : "no") + "\n";
        text += "due=" + std::to_string(record.due) + "\n";
    }
    text += end_line + "\n";
    return text;
}

std::optional<std::vector<recorded_timer>> parse_running_state(const std::string& text) {
    const std::vector<std::string> lines = lines_of(text);
    if (lines.empty() || lines[0] != header) {
        return std::nullopt;
    }
    std::vector<recorded_timer> records;
    std::size_t at = 1;
    while (at < lines.size()) {
        if (lines[at] == end_line) {
            // Nothing but the end may follow, so a file cut and glued
            // together again shows.
            return at + 1 == lines.size() ? std::optional(records) : std::nullopt;
        }
        if (lines[at] != timer_line) {
            return std::nullopt;
        }
        auto record = parse_record(lines, at + 1);
        if (!record) {
            return std::nullopt;
        }
        records.push_back(std::move(*record));
        at += 1 + keys.size();
    }
    // Cut short: the end line never came.
    return std::nullopt;
}
