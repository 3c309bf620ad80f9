// Adding, changing, deleting and reordering stored timers from the Timers
// window. Each change goes through change_stored_timers
// (stored_timer_change.h), so a hand edit made while the window was open is
// read in first and kept; finds the timer the window showed by its texts and
// options, since the index the window knew may be stale by then; saves at
// once; and on a failed save puts the settings back as they were
// (stored_edit_result::save_failed), so what the window shows is what the
// file holds.
#pragma once

#include "timers/stored_timer.h"
#include "timers/stored_timer_change.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AppSettings;
class TimerTable;

// A stored timer as the window shows it: its four texts and clock time, and
// the options that are keys of their own.
struct stored_timer_row {
    stored_timer_key key;
    bool repeat = false;
    std::string sound;
    bool sound_loop = false;
    bool wake = false;
    bool keep_awake = false;
    // The weekdays of a clock time (weekdays.h); 0 for every day.
    std::uint8_t days = 0;
    // TimerThen, TimerRounds and TimerWarn as the settings hold them; empty
    // when absent.
    std::string then;
    std::string rounds;
    std::string warn;

    bool operator==(const stored_timer_row&) const = default;
};

stored_timer_row stored_timer_row_at(const AppSettings& settings, std::size_t i);
// Every stored timer, in file order.
std::vector<stored_timer_row> stored_timer_rows(const AppSettings& settings);

// The Duration column: "4 mins, 30 secs", or "at 14:30" for a clock time,
// with its days if it has them ("at 07:00 Mon-Fri").
std::string duration_column_text(const stored_timer_row& row);

// Puts the timer, its options with it, after the last of the lists: how every
// new stored timer joins them (the Timers window's Add and New timer's save),
// within a change that saves them.
void append_stored_timer(AppSettings& settings, const stored_timer_row& timer);

stored_edit_result add_stored_timer(const stored_timer_row& timer);
// The timer the window showed at shown_index, looked for there first, then
// anywhere in the lists. A new name is taken into every other timer's Then
// that named it (then_names.h).
stored_edit_result replace_stored_timer(const stored_timer_row& shown, std::size_t shown_index,
                                        const stored_timer_row& with);
// A running timer that is deleted stops, and its name is taken out of the
// other timers' Thens that would start nothing in its place.
stored_edit_result delete_stored_timer(const stored_timer_row& shown, std::size_t shown_index);
// step -1 moves it up, +1 down.
stored_edit_result move_stored_timer(const stored_timer_row& shown, std::size_t shown_index,
                                     int step);

// The entry that stands for the stored timer in the table: a running one
// before an idle one, as the Start button wants what the menu would toggle.
std::optional<std::uint64_t> entry_of_stored_timer(const TimerTable& table,
                                                   const stored_timer_key& key);
