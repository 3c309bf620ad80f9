#include "timers/running_state_text.h"

#include "basics/text.h"

#include <algorithm>
#include <cstddef>
#include <map>

namespace {

// The first form, still written while no timer needs the second: a file
// of a user who pauses nothing and keeps no clock-time timer stays as the
// version before wrote it.
const std::string header_1 = "Clockmonger running timers 1";
// Adds a stored timer's clock time and a paused timer's time left.
const std::string header_2 = "Clockmonger running timers 2";
// Adds the mark of a snoozed timer; written only while one is snoozed, so
// the other two forms stay as they were for everyone else.
const std::string header_3 = "Clockmonger running timers 3";
const std::string timer_line = "[timer]";
const std::string end_line = "[end]";
const std::vector<std::string> keys_1 = {"name", "time", "message", "program", "stored", "due"};
const std::vector<std::string> keys_2 = {"name",    "time",   "clock", "message",
                                         "program", "stored", "due",   "paused"};
const std::vector<std::string> keys_3 = {"name",   "time", "clock",  "message", "program",
                                         "stored", "due",  "paused", "snoozed"};

// Year 10000: a due time beyond it is damage, not a timer.
constexpr std::int64_t latest_due = 253402300800;
// The longest duration there is, in milliseconds: a paused timer never has
// more left.
constexpr std::int64_t longest_left_ms = 4294967295LL * 1000;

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

// Digits only, no sign, never more than highest.
std::optional<std::int64_t> number(const std::string& text, std::int64_t highest) {
    const auto value =
        decimal_number(text, static_cast<std::uint64_t>(highest), leading_zeros::allowed);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*value);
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

// One [timer] block's values, from the line after its [timer] on, in the
// form keys name.
std::optional<recorded_timer> parse_record(const std::vector<std::string>& lines, std::size_t first,
                                           const std::vector<std::string>& keys) {
    if (first + keys.size() > lines.size()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string prefix = keys[k] + "=";
        const std::string& line = lines[first + k];
        if (line.compare(0, prefix.size(), prefix) != 0) {
            return std::nullopt;
        }
        auto value = decoded(line.substr(prefix.size()));
        if (!value) {
            return std::nullopt;
        }
        values[keys[k]] = std::move(*value);
    }
    recorded_timer record;
    record.name = values["name"];
    record.time_text = values["time"];
    record.clock = values["clock"];
    record.message = values["message"];
    record.program = values["program"];
    if (values["stored"] != "yes" && values["stored"] != "no") {
        return std::nullopt;
    }
    record.stored = values["stored"] == "yes";
    const auto due = number(values["due"], latest_due);
    if (!due) {
        return std::nullopt;
    }
    record.due = *due;
    if (!values["paused"].empty()) {
        const auto left = number(values["paused"], longest_left_ms);
        // A paused timer always has some time left; none is not a pause.
        if (!left || *left == 0) {
            return std::nullopt;
        }
        record.paused_left_ms = *left;
    }
    if (values["snoozed"] != "yes" && !values["snoozed"].empty()) {
        return std::nullopt;
    }
    record.snoozed = values["snoozed"] == "yes";
    return record;
}

} // namespace

std::string running_state_text(const std::vector<recorded_timer>& records) {
    const bool third_form = std::any_of(records.begin(), records.end(),
                                        [](const auto& record) { return record.snoozed; });
    const bool second_form =
        third_form || std::any_of(records.begin(), records.end(), [](const auto& record) {
            return !record.clock.empty() || record.paused_left_ms.has_value();
        });
    const std::string& header = third_form ? header_3 : second_form ? header_2 : header_1;
    std::string text = header + "\n";
    for (const recorded_timer& record : records) {
        text += timer_line + "\n";
        text += "name=" + encoded(record.name) + "\n";
        text += "time=" + encoded(record.time_text) + "\n";
        if (second_form) {
            text += "clock=" + encoded(record.clock) + "\n";
        }
        text += "message=" + encoded(record.message) + "\n";
        text += "program=" + encoded(record.program) + "\n";
        text += std::string("stored=") + (record.stored ? "yes" : "no") + "\n";
        text += "due=" + std::to_string(record.due) + "\n";
        if (second_form) {
            text +=
                "paused=" + (record.paused_left_ms ? std::to_string(*record.paused_left_ms) : "") +
                "\n";
        }
        if (third_form) {
            text += std::string("snoozed=") + (record.snoozed ? "yes" : "") + "\n";
        }
    }
    text += end_line + "\n";
    return text;
}

std::optional<std::vector<recorded_timer>> parse_running_state(const std::string& text) {
    const std::vector<std::string> lines = lines_of(text);
    if (lines.empty() || (lines[0] != header_1 && lines[0] != header_2 && lines[0] != header_3)) {
        return std::nullopt;
    }
    const std::vector<std::string>& keys = lines[0] == header_1   ? keys_1
                                           : lines[0] == header_2 ? keys_2
                                                                  : keys_3;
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
        auto record = parse_record(lines, at + 1, keys);
        if (!record) {
            return std::nullopt;
        }
        records.push_back(std::move(*record));
        at += 1 + keys.size();
    }
    // Cut short: the end line never came.
    return std::nullopt;
}
