// The table of every timer the program knows during a run. A timer's id is
// at once its key here, the identifier of the platform timer counting it
// down and the command id of its tray-menu item; ids start at 100000 so they
// never meet the menu's fixed commands, and are never reused within a run.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct TimerEntry {
    TimerEntry(std::string name, std::uint32_t duration, std::string message, std::string program,
               bool temporary, bool running, std::int64_t started_at);

    // Seconds until the due time while running (negative once overdue and
    // not yet delivered); 0 when idle. A paused timer's kept time left, in
    // whole seconds rounded up.
    std::int64_t time_left() const;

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
    // The due time to the millisecond of a timer resumed in this run, so
    // pausing it again keeps what was really left; started_at + duration is
    // its whole second. 0 for any other timer, due on that whole second.
    std::int64_t resumed_due_ms = 0;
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
