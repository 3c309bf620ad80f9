// The running timers outlive the program: whenever one starts, stops or
// fires, the running ones are recorded in a small file beside the settings
// file ("Clockmonger.running"), and the next start brings them back with
// their original due times. The settings file itself is never touched.
//
// The file's form (README, "Running timers across restarts"):
//   Clockmonger running timers 1
//   [timer]
//   name=Tea
//   time=4m30s
//   message=Tea is ready
//   program=C:\Tools\bell.exe
//   stored=yes
//   due=1765902300
//   [end]
// One [timer] block per running timer, its six keys in this order. Values
// are the bytes as they are, except '%' and bytes below 0x20, which are
// written %XX (two hex digits), so a value never breaks its line. due is the
// wall-clock due time in seconds since 1970 (UTC). A file that breaks any of
// this, or is cut short before [end], is damaged and brings back nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AppSettings;
class TimerTable;

struct recorded_timer {
    std::string name;
    // As stored for a stored timer, so it finds its entry again.
    std::string time_text;
    std::string message;
    std::string program;
    // Backed by the stored timer lists, as opposed to a temporary timer.
    bool stored = false;
    std::int64_t due = 0;

    bool operator==(const recorded_timer&) const = default;
};

std::string running_state_text(const std::vector<recorded_timer>& records);
// Nothing for a damaged text; an empty list for a file with no timers.
std::optional<std::vector<recorded_timer>> parse_running_state(const std::string& text);

// The running entries of the table, in id order.
std::vector<recorded_timer> running_records(const TimerTable& table, const AppSettings& settings);

// Brings the records back into a table just rebuilt from the settings, each
// running towards its due time: a stored one as its idle entry (same name,
// duration text, message and program), anything else as a new temporary
// entry. Arms nothing; returns the ids in record order.
std::vector<std::uint64_t> restore_records(TimerTable& table, const AppSettings& settings,
                                           const std::vector<recorded_timer>& records);

// The state file beside the settings file at ini_path.
std::string running_state_path(const std::string& ini_path);

// At start, after the stored timers were rebuilt: records into path from
// now on, and brings back and arms what the file holds there. A missing or
// damaged file brings back nothing.
void start_running_state(const std::string& path);

// Stops recording (tests) and forgets the listener.
void stop_running_state();

// Called after a timer started, stopped or fired: records the running timers
// and tells the listener.
void running_timers_changed();

using running_timers_listener = void (*)();
// Told after every change to the running timers; nullptr for nobody.
void set_running_timers_listener(running_timers_listener listener);

// What the expiry box adds for a timer whose due time passed before this run
// brought it back: " (due at 14:05 while Clockmonger was not running)", in
// local time; otherwise nothing.
std::string missed_due_note(std::int64_t due);
