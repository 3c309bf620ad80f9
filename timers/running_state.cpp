#include "timers/running_state.h"

#include "basics/clock.h"
#include "basics/text.h"
#include "basics/whole_file.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/duration.h"
#include "timers/timer_control.h"
#include "timers/timer_table.h"

#include <array>
#include <cstddef>
#include <ctime>
#include <set>

namespace {

const std::string header = "Clockmonger running timers 1";
const std::string timer_line = "[timer]";
const std::string end_line = "[end]";
constexpr std::array<const char*, 6> keys = {"name", "time", "message", "program", "stored", "due"};

// Far more than any number of timers a user keeps running; a bigger file is
// not ours, and reading it would hold up the start.
constexpr std::size_t largest_file = 1024 * 1024;
// Year 10000: a due time beyond it is damage, not a timer.
constexpr std::int64_t latest_due = 253402300800;

std::string state_path;
// What the file holds as far as this run knows: what it read at start or
// last wrote. A missing file counts as one with no timers. Nothing when a
// write failed, so the next change writes again.
std::optional<std::string> recorded_text;
std::int64_t restored_at = 0;
running_timers_listener listener = nullptr;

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

// Element i of one of the stored lists; load() fits them to the names, but
// a list changed since must not be read past its end.
std::string at(const std::vector<std::string>& list, std::size_t i) {
    return i < list.size() ? list[i] : std::string();
}

// The stored timer a running entry came from, by its lists' index; -1 when
// the lists hold none like it (they changed since it was built).
std::ptrdiff_t stored_index(const TimerEntry& entry, const AppSettings& settings) {
    for (std::size_t i = 0; i < settings.timer_names.size(); ++i) {
        if (settings.timer_names[i] == entry.name && at(settings.timer_msgs, i) == entry.message &&
            at(settings.timer_programs, i) == entry.program &&
            parse_duration(at(settings.timer_times, i)) == entry.duration) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

bool stored_timer_is(const AppSettings& settings, std::size_t i, const recorded_timer& record) {
    return settings.timer_names[i] == record.name &&
           at(settings.timer_times, i) == record.time_text &&
           at(settings.timer_msgs, i) == record.message &&
           at(settings.timer_programs, i) == record.program;
}

// The idle entry of the stored timer a record names, not yet claimed by an
// earlier record; 0 when there is none.
std::uint64_t stored_twin(TimerTable& table, const AppSettings& settings,
                          const recorded_timer& record, const std::set<std::uint64_t>& claimed) {
    bool listed = false;
    for (std::size_t i = 0; i < settings.timer_names.size() && !listed; ++i) {
        listed = stored_timer_is(settings, i, record);
    }
    if (!listed) {
        return 0;
    }
    const std::uint32_t duration = parse_duration(record.time_text);
    for (const auto& [id, entry] : table.entries) {
        if (!entry.running && !entry.temporary && claimed.count(id) == 0 &&
            entry.name == record.name && entry.duration == duration &&
            entry.message == record.message && entry.program == record.program) {
            return id;
        }
    }
    return 0;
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

std::vector<recorded_timer> running_records(const TimerTable& table, const AppSettings& settings) {
    std::vector<recorded_timer> records;
    for (const auto& [id, entry] : table.entries) {
        if (!entry.running) {
            continue;
        }
        recorded_timer record;
        record.name = entry.name;
        record.message = entry.message;
        record.program = entry.program;
        record.due = entry.started_at + static_cast<std::int64_t>(entry.duration);
        const std::ptrdiff_t index = entry.temporary ? -1 : stored_index(entry, settings);
        record.stored = index >= 0;
        // A temporary timer keeps no text of its own; its seconds say the same.
        record.time_text = record.stored ? settings.timer_times[static_cast<std::size_t>(index)]
                                         : std::to_string(entry.duration) + "s";
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::uint64_t> restore_records(TimerTable& table, const AppSettings& settings,
                                           const std::vector<recorded_timer>& records) {
    std::vector<std::uint64_t> ids;
    std::set<std::uint64_t> claimed;
    for (const recorded_timer& record : records) {
        std::uint64_t id = record.stored ? stored_twin(table, settings, record, claimed) : 0;
        if (id == 0) {
            // Not running yet: a start time of 0 would be stamped with now.
            id = table.add(TimerEntry(record.name, parse_duration(record.time_text), record.message,
                                      record.program, true, false, 0));
        }
        claimed.insert(id);
        TimerEntry& entry = table.get(id);
        entry.running = true;
        entry.started_at = record.due - static_cast<std::int64_t>(entry.duration);
        ids.push_back(id);
    }
    return ids;
}

std::string running_state_path(const std::string& ini_path) {
    const std::size_t slash = ini_path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : ini_path.substr(0, slash + 1);
    return folder + AppName + ".running";
}

void start_running_state(const std::string& path) {
    state_path = path;
    restored_at = current_time();
    std::string text;
    const whole_file_read read = read_whole_file(path, largest_file, text);
    recorded_text.reset();
    if (read == whole_file_read::missing) {
        recorded_text = running_state_text({});
    }
    if (read == whole_file_read::read) {
        recorded_text = text;
        if (const auto records = parse_running_state(text)) {
            // Those already due get an elapse of 0 and fire as soon as the
            // message loop runs, each with its own box; the others fire on
            // their recorded due second, not somewhere within the next.
            for (const std::uint64_t id : restore_records(timers, app_settings, *records)) {
                arm_timer_to_due(id);
            }
        }
    }
    running_timers_changed();
}

void stop_running_state() {
    state_path.clear();
    recorded_text.reset();
    restored_at = 0;
    listener = nullptr;
}

void running_timers_changed() {
    if (!state_path.empty()) {
        // A failed write keeps the previous file; like the settings, nothing
        // is reported.
        // Unchanged text is not written again: every start would otherwise
        // replace the file, flush included, before the icon shows.
        std::string text = running_state_text(running_records(timers, app_settings));
        if (text != recorded_text) {
            if (replace_whole_file(state_path, text)) {
                recorded_text = std::move(text);
            } else {
                recorded_text.reset();
            }
        }
    }
    if (listener != nullptr) {
        listener();
    }
}

void set_running_timers_listener(running_timers_listener replacement) {
    listener = replacement;
}

std::string missed_due_note(std::int64_t due) {
    if (restored_at == 0 || due >= restored_at) {
        return {};
    }
    const auto when = static_cast<std::time_t>(due);
    const std::tm* local = std::localtime(&when);
    char clock[8] = "?";
    if (local != nullptr) {
        std::strftime(clock, sizeof clock, "%H:%M", local);
    }
    return " (due at " + std::string(clock) + " while " + AppName + " was not running)";
}
