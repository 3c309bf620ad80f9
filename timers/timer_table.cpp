/*
 * Keeps the timer entries and works out when they fall due. The whole second of a due moment is
 * not stored but follows from started_at plus duration, so the setters move started_at, and
 * resumed_due_ms holds the exact millisecond where there is one. The table hands out rising ids
 * that order its map.
 */
#include "timers/timer_table.h"

#include "basics/clock.h"

#include <utility>

TimerTable timers;

TimerEntry::TimerEntry(std::string name_, std::uint32_t duration_, std::string message_,
                       std::string program_, bool temporary_, bool running_,
                       std::int64_t started_at_)
    : running(running_), started_at(started_at_), name(std::move(name_)), duration(duration_),
      message(std::move(message_)), program(std::move(program_)), temporary(temporary_) {
    if (running && started_at == 0) {
        started_at = current_time();
    }
}

std::int64_t TimerEntry::time_left() const {
    if (!running) {
        return 0;
    }
    if (paused) {
        // Rounded up: a paused timer with a sliver left is not due.
        return (paused_left_ms + 999) / 1000;
    }
    return due_at() - current_time();
}

std::int64_t TimerEntry::due_ms() const {
    if (resumed_due_ms != 0) {
        return resumed_due_ms;
    }
    return due_at() * 1000;
}

std::int64_t TimerEntry::due_at() const {
    return started_at + static_cast<std::int64_t>(duration);
}

// Division truncates towards zero, so a negative remainder takes one more off: -1500 ms falls in
// second -2, 1500 ms in second 1. Set duration before calling this, since started_at is counted
// back from it.
void TimerEntry::set_due_ms(std::int64_t ms) {
    // Floored, also before 1970: the whole second the moment falls in.
    const std::int64_t second = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    started_at = second - static_cast<std::int64_t>(duration);
    resumed_due_ms = ms;
}

void TimerEntry::set_due_at(std::int64_t seconds) {
    started_at = seconds - static_cast<std::int64_t>(duration);
    // Without this due_ms would go on returning the earlier moment.
    resumed_due_ms = 0;
}

std::uint64_t TimerTable::add(TimerEntry entry) {
    const std::uint64_t id = next_id++;
    // Ids only grow, so the new entry goes last.
    entries.emplace_hint(entries.end(), id, std::move(entry));
    return id;
}

bool TimerTable::contains(std::uint64_t id) const {
    return entries.count(id) != 0;
}

TimerEntry& TimerTable::get(std::uint64_t id) {
    return entries.at(id);
}

void TimerTable::remove(std::uint64_t id) {
    entries.erase(id);
}

void TimerTable::purge_temporary() {
    for_each([this](std::uint64_t id, const TimerEntry& entry) {
        if (entry.temporary && !entry.running) {
            remove(id);
        }
    });
}
