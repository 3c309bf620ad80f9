// The table of every timer the program knows during a run. A timer's id is
// at once its key here, the identifier of the platform timer counting it
// down and the command id of its tray-menu item; ids start at 100000 so they
// never meet the menu's fixed commands, and are never reused within a run.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TimerEntry {
    TimerEntry(std::string name, std::uint32_t duration, std::string message, std::string program,
               bool temporary, bool running, std::int64_t started_at);

    // Seconds until the due time while running (negative once overdue and
    // not yet delivered); 0 when idle. A paused timer's kept time left, in
    // whole seconds rounded up.
    std::int64_t time_left() const;

    // The wall-clock moment a running timer falls due, in milliseconds since
    // 1970: resumed_due_ms when it has one, else the whole second
    // started_at + duration.
    std::int64_t due_ms() const;
    // The whole second of due_ms.
    std::int64_t due_at() const;
    // Runs towards this wall-clock moment from now on: started_at is set
    // back from it by duration, so what the menu, the tip and the record
    // show follows it.
    void set_due_ms(std::int64_t ms);
    // As set_due_ms, due on the whole second.
    void set_due_at(std::int64_t seconds);

    bool running;
    // Seconds since 1970 of the last start; 0 when never started. Kept when
    // the timer stops.
    std::int64_t started_at;
    std::string name;
    std::uint32_t duration;
    std::string message;
    // Launched on expiry; empty launches nothing.
    std::string program;
    // Not backed by the stored timer lists: leaves the table once idle.
    bool temporary;
    // The duration as the stored lists hold it ("4m30s", "270s"): with the
    // name, message and program it says which stored timer the entry is
    // (stored_timer.h). Empty for a temporary timer.
    std::string time_text;
    // Brought back from an earlier run already past its due time: its box
    // says so. A start in this run clears it.
    bool due_while_away = false;
    // Fell due while the computer slept: its box says so. A start clears it.
    bool due_while_asleep = false;

    // A clock time such as "14:30" or "2:30pm" (as stored, or as typed for a
    // temporary timer): each start runs to the next time the local clock
    // shows it, and duration is what that start counted. Empty for a timer
    // of a fixed duration.
    std::string clock_text;
    // Starts again the moment it fires, until stopped.
    bool repeat = false;
    // A .wav file played as it fires; empty for the box's own sound.
    std::string sound;
    // The sound plays until the timer's box is dismissed.
    bool sound_loop = false;

    // Snoozed from its box: its program opened when it ran out, so the
    // firing it runs towards opens it no more. Any other start clears it.
    bool snoozed = false;

    // A running timer that does not count: it keeps paused_left_ms and never
    // fires until resumed. running stays true, so the menu, the reload and
    // the record of running timers keep it as running.
    bool paused = false;
    std::int64_t paused_left_ms = 0;
    // The due time to the millisecond of a timer resumed, snoozed or moved
    // with the clock in this run, so pausing it again keeps what was really
    // left; started_at + duration is its whole second. 0 for any other
    // timer, due on that whole second.
    std::int64_t resumed_due_ms = 0;

    // How the run counts while it is not paused; one of the two is set. A
    // countdown (a duration, a snooze, a paused timer's rest) lasts that
    // much real time, sleep included, whatever the wall clock is set to
    // meanwhile: it falls due when the tick count (current_tick_ms) reaches
    // due_tick_ms. A clock time falls due when the local clock shows
    // due_local: the local date and time it runs to, counted as seconds
    // since 1970 as if the local clock were UTC.
    std::optional<std::int64_t> due_tick_ms;
    std::optional<std::int64_t> due_local;
    // How long the computer had slept (tick count less awake time) when the
    // run began counting: an expiry that comes late after a sleep since
    // then fell due in it, even when it comes before the news of the wake.
    std::int64_t slept_ms_at_start = 0;

    // The stored timer's own options for the power of the computer: wake it
    // from sleep to ring, and keep it from sleeping while the timer counts.
    bool wake = false;
    bool keep_awake = false;
    // The weekdays a clock time may ring on, bit 0 Monday to bit 6 Sunday
    // (weekdays.h); every day when none is set.
    std::uint8_t days = 0;
    // Its own warning before the end in seconds (0 for none); nothing when
    // it has none of its own, so WarnBefore's applies (timer_warning.h).
    std::optional<std::uint32_t> own_warning;

    // While it runs as a step of a chain (timer_chain.h): the name of the
    // stored timer the chain was started with, and how many times each
    // timer of the chain has run out in this run of it, by name. Empty
    // outside a chain.
    std::string chain;
    std::vector<std::pair<std::string, std::uint32_t>> chain_counts;
};

class TimerTable {
  public:
    static constexpr std::uint64_t first_id = 100000;

    // Stores the entry under a fresh id and returns that id.
    std::uint64_t add(TimerEntry entry);
    bool contains(std::uint64_t id) const;
    // The stored entry, in place. The id must be in the table.
    TimerEntry& get(std::uint64_t id);
    void remove(std::uint64_t id);

    // Calls visit(id, entry) for each entry in ascending id order. The walk
    // finds each next entry afresh from the last id it visited, so visit may
    // remove the entry it was given (or any other) without disturbing it.
    template <typename Visit> void for_each(Visit visit) {
        auto at = entries.lower_bound(0);
        while (at != entries.end()) {
            const std::uint64_t id = at->first;
            visit(id, at->second);
            at = entries.upper_bound(id);
        }
    }

    // Drops every temporary entry that is no longer running.
    void purge_temporary();

    std::uint64_t next_id = first_id;
    std::map<std::uint64_t, TimerEntry> entries;
};

extern TimerTable timers;
