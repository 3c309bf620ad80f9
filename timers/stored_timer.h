// What makes an entry a given stored timer. A stored timer is its four
// texts as the stored lists hold them, and its clock time if it has one: its
// stored_timer_key. Two timers are the same stored timer when their keys are
// equal. The seconds a duration text stands for are not enough: "3m" and
// "180s" are two timers, and a timer whose text was edited in the file is
// another one. Reload, the bringing back of recorded timers, the recording
// of running ones, the Timers window's changes and the end's count of timers
// the file lacks all decide by this key alone.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class AppSettings;
struct TimerEntry;

struct stored_timer_key {
    std::string name;
    std::string time_text;
    std::string message;
    std::string program;
    // TimerAt: empty for a timer of a fixed duration.
    std::string clock;

    auto operator<=>(const stored_timer_key&) const = default;
};

// The stored timer at index i of the lists. load() fits the other lists to
// the names; a list changed since reads as empty past its end.
stored_timer_key stored_timer_at(const AppSettings& settings, std::size_t i);

// The stored timer an entry stands for, or stood for before it became a
// temporary one (a running timer whose stored timer was changed or deleted);
// meaningless for a timer that was never stored.
stored_timer_key stored_timer_of(const TimerEntry& entry);

// Whether the lists still hold the entry's stored timer.
bool lists_hold(const AppSettings& settings, const TimerEntry& entry);
// Where the lists hold the entry's stored timer: the first place they do.
std::optional<std::size_t> stored_index_of(const AppSettings& settings, const TimerEntry& entry);

// What a timer is known by in a list (the tray menu, the Timers window):
// "at 14:30" for a clock time, with its weekdays when it has some ("at 07:00
// Mon-Fri"), since such a timer counts a different span at each start, else
// its duration ("4 mins, 30 secs"). A clock text that is no clock time starts
// the timer for its duration, so the duration is shown.
std::string known_by_text(const std::string& clock_text, std::uint8_t days, std::uint32_t duration);

// The options of a stored timer that are keys of their own, beside its key.
struct stored_timer_options {
    bool repeat = false;
    // A .wav file, or empty for the box's own sound.
    std::string sound;
    bool sound_loop = false;
    bool wake = false;
    bool keep_awake = false;
    // The weekdays a clock time rings on (weekdays.h); 0 for every day.
    std::uint8_t days = 0;
    // Its own warning before the end in seconds (TimerWarn, timer_warning.h;
    // 0 for a text that gives none); nothing without the key.
    std::optional<std::uint32_t> warning;
};

// The options of stored timer i, as the settings give them.
stored_timer_options stored_timer_options_at(const AppSettings& settings, std::size_t i);

// Gives the entry the options.
void give_options(TimerEntry& entry, stored_timer_options options);

// An idle entry for the stored timer, without its other options.
TimerEntry idle_stored_entry(stored_timer_key key);

// The idle entry of stored timer i, with every option the settings give it
// (repeating, its sound).
TimerEntry idle_stored_entry_at(const AppSettings& settings, std::size_t i);
