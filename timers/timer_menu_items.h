// The items of the tray menu's "Timers" submenu, worked out apart from the
// menu itself so the texts can be checked without a desktop.
#pragma once

#include "timers/timer_table.h"

#include <cstdint>
#include <string>
#include <vector>

struct timer_menu_item {
    // The timer id: choosing the item hands it to toggle_timer.
    std::uint64_t command_id;
    // "Tea (4 mins)", and for a running timer a tab and the time left in
    // brackets, "[3 mins, 12 secs]", for the menu's second column; for a
    // paused one "[paused, 3 mins, 12 secs]".
    std::string text;
    // Running timers carry a check mark.
    bool checked;
};

class AppSettings;

// One item per entry in ascending id order, the time left read once, now.
std::vector<timer_menu_item> timer_menu_items(const TimerTable& table);

// The "Timers" submenu's items that pause and resume, after the timer items.
// Their command ids are a range of their own, below the timer ids and above
// every fixed command of the menu, so a choice can never be taken for
// another; a menu built with more running timers than the range holds
// leaves out the rest.
constexpr std::uint64_t first_pause_command_id = 60000;
constexpr std::uint64_t pause_command_count = TimerTable::first_id - first_pause_command_id;

struct pause_menu_item {
    // first_pause_command_id and up, in order.
    std::uint64_t command_id;
    std::uint64_t timer_id;
    // What the item does: "Pause Tea" pauses, "Resume Tea" resumes.
    bool pauses;
    std::string text;
};

// One item per running timer, in ascending id order as the timer items.
std::vector<pause_menu_item> pause_menu_items(const TimerTable& table);
// The same for the timer items as the menu shows them, in their order.
std::vector<pause_menu_item> pause_menu_items(const TimerTable& table,
                                              const std::vector<timer_menu_item>& shown);

// The same items with the stored timers in the order the lists hold them and
// the others after them in id order, a running step of a chain with a bound
// showing its round after the time left ("[12 mins] (2 of 4)"). A rebuild keeps a running stored
// timer under its old id, so after the lists were reordered id order is not their order.
std::vector<timer_menu_item> timer_menu_items(const TimerTable& table, const AppSettings& settings);
