// The form of the running timers' file ("Clockmonger.running"), text in,
// records out; reading and writing the file is the recorder's business.
//
// The file's form (docs/guide.md, "Running timers across restarts"), in its
// second version:
//   Clockmonger running timers 2
//   [timer]
//   name=Tea
//   time=4m30s
//   clock=
//   message=Tea is ready
//   program=C:\Tools\bell.exe
//   stored=yes
//   due=1765902300
//   paused=192000
//   [end]
// One [timer] block per running timer, its eight keys in this order. Values
// are the bytes as they are, except '%' and bytes below 0x20, which are
// written %XX (two hex digits), so a value never breaks its line. due is the
// wall-clock due time in seconds since 1970 (UTC); for a paused timer, the
// one it had when paused, not used when read back. clock is a stored timer's
// clock time, paused the milliseconds a paused timer has left (empty while
// it counts).
//
// The first version ("Clockmonger running timers 1") has six keys, no clock
// and no paused. It is still written while no record has a clock or a pause,
// and still read. The third ("Clockmonger running timers 3") has the eight
// keys and a ninth, snoozed ("yes" for a timer snoozed from its box, whose
// program is not opened again, empty for any other); it is written only
// while a timer is snoozed. The fourth ("Clockmonger running timers 4") has
// the nine and two more, written only while a timer runs as a step of a
// chain (TimerThen): chain, the name of the stored timer the chain was
// started with, and counts, how many times each timer of the chain has run
// out in this run of it, as "3:Work,2:Break" (a name escaped as values are,
// and ',' as %2C too); both empty for a timer outside a chain. The fifth
// ("Clockmonger running timers 5") is written only while the stopwatch
// runs: the fourth's blocks, then before [end] one block
//   [stopwatch]
//   started=1765902300123
//   paused=
//   laps=65000,30000
// started the wall-clock moment in milliseconds it counts from, paused the
// milliseconds counted when paused (empty while it counts), laps the time
// counted at each lap, newest first. A text that breaks any of this, or is
// cut short before [end], is damaged and brings back nothing.
#pragma once

#include "timers/stopwatch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct recorded_timer {
    std::string name;
    // As stored for a stored timer, so it finds its entry again.
    std::string time_text;
    std::string message;
    std::string program;
    // Backed by the stored timer lists, as opposed to a temporary timer.
    bool stored = false;
    std::int64_t due = 0;
    // A stored timer's clock time (TimerAt), empty for any other.
    std::string clock = {};
    // A paused timer's time left in milliseconds; nothing while it counts.
    std::optional<std::int64_t> paused_left_ms = {};
    // Snoozed from its box: its firing opens no program.
    bool snoozed = false;
    // While it runs as a step of a chain: the stored timer the chain was
    // started with; empty for any other timer.
    std::string chain = {};
    // How many times each timer of its chain has run out in this run of
    // it, by name, in the order written.
    std::vector<std::pair<std::string, std::uint32_t>> chain_counts = {};

    bool operator==(const recorded_timer&) const = default;
};

// The whole file: the running timers and the stopwatch while it runs.
struct running_state_file {
    std::vector<recorded_timer> timers;
    std::optional<stopwatch_state> stopwatch;

    bool operator==(const running_state_file&) const = default;
};

std::string running_state_text(const std::vector<recorded_timer>& records,
                               const std::optional<stopwatch_state>& stopwatch = std::nullopt);
// Nothing for a damaged text; an empty list for a file with no timers.
std::optional<running_state_file> parse_running_state_file(const std::string& text);
// The timers of parse_running_state_file.
std::optional<std::vector<recorded_timer>> parse_running_state(const std::string& text);
