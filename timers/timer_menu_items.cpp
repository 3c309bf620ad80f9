/*
 * Turns the timer table into menu rows: one per entry in id order, then, given the settings, moved
 * to follow the stored lists, and from the rows shown a second set that pauses or resumes the
 * running ones. The reordering builds on the plain rows and relies on their lining up one to one
 * with table.entries, so a row's position is also its entry's position in the map. Pause rows find
 * their entries by id instead, so they work with the timer rows in whichever order these come.
 */
#include "timers/timer_menu_items.h"

#include "settings/app_settings.h"
#include "timers/duration.h"
#include "timers/stored_timer.h"
#include "timers/time_left.h"
#include "timers/timer_chain.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>

std::vector<timer_menu_item> timer_menu_items(const TimerTable& table) {
    std::vector<timer_menu_item> items;
    items.reserve(table.entries.size());
    for (const auto& [id, entry] : table.entries) {
        std::string text =
            entry.name + " (" + known_by_text(entry.clock_text, entry.days, entry.duration) + ")";
        if (entry.running) {
            text += entry.paused ? "\t[paused, " : "\t[";
            text += format_duration(time_left_seconds(entry.time_left())) + "]";
        }
        items.push_back({id, std::move(text), entry.running});
    }
    return items;
}

std::vector<pause_menu_item> pause_menu_items(const TimerTable& table) {
    return pause_menu_items(table, timer_menu_items(table));
}

std::vector<pause_menu_item> pause_menu_items(const TimerTable& table,
                                              const std::vector<timer_menu_item>& shown) {
    std::vector<pause_menu_item> items;
    for (const timer_menu_item& timer_item : shown) {
        // The limit counts rows made, not rows looked at, so idle timers use up no command ids.
        // With pause ids from 60000 and timer ids from 100000 there is room for 40000.
        if (items.size() == pause_command_count) {
            break;
        }
        const auto found = table.entries.find(timer_item.command_id);
        if (found == table.entries.end() || !found->second.running) {
            continue;
        }
        const std::uint64_t id = found->first;
        const TimerEntry& entry = found->second;
        const std::uint64_t command_id = first_pause_command_id + items.size();
        items.push_back(
            {command_id, id, !entry.paused, (entry.paused ? "Resume " : "Pause ") + entry.name});
    }
    return items;
}

std::vector<timer_menu_item> timer_menu_items(const TimerTable& table,
                                              const AppSettings& settings) {
    std::vector<timer_menu_item> items = timer_menu_items(table);
    // A step of a chain with a bound shows its round after the time left.
    for (timer_menu_item& item : items) {
        // The rows were built from this same table just above, so at() finds each id.
        const TimerEntry& entry = table.entries.at(item.command_id);
        if (!entry.running || entry.chain.empty()) {
            continue;
        }
        if (const auto round = round_of_running(settings, entry)) {
            item.text += " " + round_text(*round);
        }
    }
    // Usually the stored entries already come in list order, one after the
    // other: a walk alongside the lists tells, without building anything.
    std::size_t next = 0;
    bool in_order = true;
    for (const auto& [id, entry] : table.entries) {
        if (entry.temporary) {
            continue;
        }
        // The bound is tested first, so no position past the lists is looked up. Entries that end
        // before the lists do still count as in order.
        if (next >= settings.timer_names.size() ||
            stored_timer_at(settings, next) != stored_timer_of(entry)) {
            in_order = false;
            break;
        }
        ++next;
    }
    if (in_order) {
        return items;
    }
    // Stored timers with equal keys queue their positions here, lowest first, so each of two
    // identical timers takes a place of its own.
    std::map<stored_timer_key, std::deque<std::size_t>> places;
    for (std::size_t i = 0; i < settings.timer_names.size(); ++i) {
        places[stored_timer_at(settings, i)].push_back(i);
    }
    // The stored timers take the places stored timers have in id order,
    // sorted by their place in the lists; temporary timers stay where they
    // are, in the order they were added.
    constexpr std::size_t after_all = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> slots;
    std::vector<std::pair<std::size_t, timer_menu_item>> stored;
    std::size_t slot = 0;
    for (const auto& [id, entry] : table.entries) {
        if (!entry.temporary) {
            // An entry that finds no place left in the lists keeps this value and sorts behind
            // those that do.
            std::size_t place = after_all;
            const auto found = places.find(stored_timer_of(entry));
            if (found != places.end() && !found->second.empty()) {
                place = found->second.front();
                found->second.pop_front();
            }
            slots.push_back(slot);
            stored.emplace_back(place, std::move(items[slot]));
        }
        ++slot;
    }
    // Stable, so entries sharing after_all stay in id order. With places 2 and 0 around a
    // temporary timer, slots are 0 and 2: the entry with place 0 goes to slot 0, the other to slot
    // 2, and the temporary one stays at 1.
    std::stable_sort(stored.begin(), stored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < slots.size(); ++i) {
        items[slots[i]] = std::move(stored[i].second);
    }
    return items;
}
