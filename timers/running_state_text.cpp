#include "timers/running_state_text.h"

#include "basics/text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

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
// Adds a chain's place; written only while a timer runs as a step of one.
const std::string header_4 = "Clockmonger running timers 4";
// Adds the stopwatch; written only while it runs.
const std::string header_5 = "Clockmonger running timers 5";
const std::string stopwatch_line = "[stopwatch]";
const std::string timer_line = "[timer]";
const std::string end_line = "[end]";
using key_list = std::vector<std::string_view>;
const key_list keys_1 = {"name", "time", "message", "program", "stored", "due"};
const key_list keys_2 = {"name", "time", "clock", "message", "program", "stored", "due", "paused"};
const key_list keys_3 = {"name",   "time", "clock",  "message", "program",
                         "stored", "due",  "paused", "snoozed"};
const key_list keys_4 = {"name", "time",   "clock",   "message", "program", "stored",
                         "due",  "paused", "snoozed", "chain",   "counts"};
const key_list stopwatch_keys = {"started", "paused", "laps"};

// Year 10000: a due time beyond it is damage, not a timer.
constexpr std::int64_t latest_due = 253402300800;
// The longest duration there is, in milliseconds: a paused timer never has
// more left.
constexpr std::int64_t longest_left_ms = 4294967295LL * 1000;

// Also escapes the byte also_escaped (0: none), for a value that uses it
// as a separator.
std::string encoded(const std::string& value, char also_escaped = 0) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '%' || byte < 0x20 || (also_escaped != 0 && c == also_escaped)) {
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

std::vector<std::string> split_at_commas(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

std::string counts_text(const std::vector<std::pair<std::string, std::uint32_t>>& counts) {
    std::string text;
    for (const auto& [name, count] : counts) {
        text += (text.empty() ? "" : ",") + std::to_string(count) + ":" + encoded(name, ',');
    }
    return text;
}

// The counts as written, before any decoding: the names are decoded one by
// one, so an escaped comma stays in its name.
std::optional<std::vector<std::pair<std::string, std::uint32_t>>>
parse_counts(const std::string& text) {
    std::vector<std::pair<std::string, std::uint32_t>> counts;
    for (const std::string& item : split_at_commas(text)) {
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos) {
            return std::nullopt;
        }
        const auto count = number(item.substr(0, colon), 0xFFFFFFFF);
        auto name = decoded(item.substr(colon + 1));
        if (!count || !name) {
            return std::nullopt;
        }
        counts.emplace_back(std::move(*name), static_cast<std::uint32_t>(*count));
    }
    return counts;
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

// A block's values as written, from the line after its head on: one line
// for each of keys, in that order, each "key=value". Empty for a key the
// block does not have.
class block_values {
  public:
    explicit block_values(const key_list& form) : keys(form) {}

    bool read(const std::vector<std::string>& lines, std::size_t first) {
        if (first + keys.size() > lines.size()) {
            return false;
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string& line = lines[first + k];
            if (line.size() <= keys[k].size() || line.compare(0, keys[k].size(), keys[k]) != 0 ||
                line[keys[k].size()] != '=') {
                return false;
            }
            values.push_back(line.substr(keys[k].size() + 1));
        }
        return true;
    }

    const std::string& operator[](std::string_view key) const {
        static const std::string none;
        const auto at = std::find(keys.begin(), keys.end(), key);
        return at == keys.end() ? none : values[static_cast<std::size_t>(at - keys.begin())];
    }

  private:
    const key_list& keys;
    std::vector<std::string> values;
};

// One [timer] block, from the line after its [timer] on, in the form keys
// name.
std::optional<recorded_timer> parse_record(const std::vector<std::string>& lines, std::size_t first,
                                           const key_list& keys) {
    block_values values(keys);
    if (!values.read(lines, first)) {
        return std::nullopt;
    }
    recorded_timer record;
    // Each text value decoded; a bad escape in any is damage.
    bool whole = true;
    const auto text = [&](std::string_view key, std::string& into) {
        auto value = decoded(values[key]);
        whole = whole && value.has_value();
        into = value.value_or("");
    };
    text("name", record.name);
    text("time", record.time_text);
    text("clock", record.clock);
    text("message", record.message);
    text("program", record.program);
    text("chain", record.chain);
    const std::string& stored = values["stored"];
    if (!whole || (stored != "yes" && stored != "no")) {
        return std::nullopt;
    }
    record.stored = stored == "yes";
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
    const std::string& snoozed = values["snoozed"];
    if (snoozed != "yes" && !snoozed.empty()) {
        return std::nullopt;
    }
    record.snoozed = snoozed == "yes";
    // The counts decode name by name.
    auto counts = parse_counts(values["counts"]);
    // Counts belong to a chain.
    if (!counts || (record.chain.empty() && !counts->empty())) {
        return std::nullopt;
    }
    record.chain_counts = std::move(*counts);
    return record;
}

// The [stopwatch] block's values, from the line after [stopwatch] on.
std::optional<stopwatch_state> parse_stopwatch(const std::vector<std::string>& lines,
                                               std::size_t first) {
    block_values values(stopwatch_keys);
    if (!values.read(lines, first)) {
        return std::nullopt;
    }
    constexpr std::int64_t latest_ms = latest_due * 1000;
    stopwatch_state state;
    const auto started = number(values["started"], latest_ms);
    if (!started) {
        return std::nullopt;
    }
    state.started_ms = *started;
    if (!values["paused"].empty()) {
        const auto paused = number(values["paused"], latest_ms);
        if (!paused) {
            return std::nullopt;
        }
        state.paused_elapsed_ms = *paused;
    }
    for (const std::string& lap : split_at_commas(values["laps"])) {
        const auto lap_ms = number(lap, latest_ms);
        if (!lap_ms || state.laps_ms.size() == most_stopwatch_laps) {
            return std::nullopt;
        }
        state.laps_ms.push_back(*lap_ms);
    }
    return state;
}

std::string stopwatch_text(const stopwatch_state& state) {
    std::string laps;
    for (const std::int64_t lap : state.laps_ms) {
        laps += (laps.empty() ? "" : ",") + std::to_string(lap);
    }
    return stopwatch_line + "\n" + "started=" + std::to_string(state.started_ms) + "\n" +
           "paused=" + (state.paused_elapsed_ms ? std::to_string(*state.paused_elapsed_ms) : "") +
           "\n" + "laps=" + laps + "\n";
}

} // namespace

std::string running_state_text(const std::vector<recorded_timer>& records,
                               const std::optional<stopwatch_state>& stopwatch) {
    const bool fifth_form = stopwatch.has_value();
    const bool fourth_form =
        fifth_form || std::any_of(records.begin(), records.end(),
                                  [](const auto& record) { return !record.chain.empty(); });
    const bool third_form =
        fourth_form || std::any_of(records.begin(), records.end(),
                                   [](const auto& record) { return record.snoozed; });
    const bool second_form =
        third_form || std::any_of(records.begin(), records.end(), [](const auto& record) {
            return !record.clock.empty() || record.paused_left_ms.has_value();
        });
    const std::string& header = fifth_form    ? header_5
                                : fourth_form ? header_4
                                : third_form  ? header_3
                                : second_form ? header_2
                                              : header_1;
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
        if (fourth_form) {
            text += "chain=" + encoded(record.chain) + "\n";
            text += "counts=" + counts_text(record.chain_counts) + "\n";
        }
    }
    if (stopwatch) {
        text += stopwatch_text(*stopwatch);
    }
    text += end_line + "\n";
    return text;
}

std::optional<running_state_file> parse_running_state_file(const std::string& text) {
    const std::vector<std::string> lines = lines_of(text);
    const std::pair<const std::string*, const key_list*> forms[] = {{&header_1, &keys_1},
                                                                    {&header_2, &keys_2},
                                                                    {&header_3, &keys_3},
                                                                    {&header_4, &keys_4},
                                                                    {&header_5, &keys_4}};
    const key_list* form = nullptr;
    for (const auto& [header, keys] : forms) {
        if (!lines.empty() && lines[0] == *header) {
            form = keys;
        }
    }
    if (form == nullptr) {
        return std::nullopt;
    }
    const key_list& keys = *form;
    running_state_file file;
    std::size_t at = 1;
    while (at < lines.size()) {
        if (lines[at] == end_line) {
            // Nothing but the end may follow, so a file cut and glued
            // together again shows; the fifth form always has its
            // stopwatch.
            const bool whole =
                at + 1 == lines.size() && file.stopwatch.has_value() == (lines[0] == header_5);
            return whole ? std::optional(std::move(file)) : std::nullopt;
        }
        if (lines[at] == stopwatch_line && lines[0] == header_5 && !file.stopwatch) {
            file.stopwatch = parse_stopwatch(lines, at + 1);
            if (!file.stopwatch) {
                return std::nullopt;
            }
            at += 1 + stopwatch_keys.size();
            continue;
        }
        // The stopwatch comes after every timer.
        if (lines[at] != timer_line || file.stopwatch) {
            return std::nullopt;
        }
        auto record = parse_record(lines, at + 1, keys);
        if (!record) {
            return std::nullopt;
        }
        file.timers.push_back(std::move(*record));
        at += 1 + keys.size();
    }
    // Cut short: the end line never came.
    return std::nullopt;
}

std::optional<std::vector<recorded_timer>> parse_running_state(const std::string& text) {
    auto file = parse_running_state_file(text);
    if (!file) {
        return std::nullopt;
    }
    return std::move(file->timers);
}
