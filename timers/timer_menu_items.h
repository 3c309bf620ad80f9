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
    // brackets, "[3 mins, 12 secs]", for the menu's second column.
    std::string text;
    // Running timers carry a check mark.
    bool checked;
};

class AppSettings;

// One item per entry in ascending id order, the time left read once, now.
std::vector<timer_menu_item> timer_menu_items(const TimerTable& table);

// The same items with the stored timers in the order the lists hold them and
// the others after them in id order. A rebuild keeps a running stored timer
// under its old id, so after the lists were reordered id order is not their
// order.
std::vector<timer_menu_item> timer_menu_items(const TimerTable& table, const AppSettings& settings);
