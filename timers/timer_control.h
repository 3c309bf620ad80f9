// Starting, stopping and firing timers. Everything runs on the GUI thread;
// expiries arrive from whichever message loop is active, so each operation
// finishes its work on the table before it shows anything. Each change to
// the running timers is told through running_timers_changed.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TimerEntry;

// The platform timer for id elapsed. Kills it first (each start fires once),
// then, if the entry is still there, counts and its due time has come, marks
// it idle (a repeating one with a duration starts again at once, without a
// notice), launches its program (unless it was snoozed) and shows its
// message box. A step of a chain that hands over shows no box: it opens its
// program, plays its sound (or the information sound), starts the next step
// and tells both in a notice (hand_over_text); only the chain's last timer
// shows its box. The box of a timer that did not start again offers Snooze,
// which runs it again for the snooze time without opening its program, and
// Restart, which starts it afresh (the last timer of a chain starts the
// chain again from the timer it was started with). A timer longer
// than the platform can count in one go is re-armed for what is left
// instead; a paused one is left alone. The program hands it to the platform
// seam as its expiry handler, so the platform timer of a timer's warning
// (timer_warning.h) comes here too: it shows the warning's balloon while the
// timer counts and the warning's moment has just come.
void on_timer_expired(std::uint64_t id);

// Where a run of a chain stands: the name of the stored timer it was started
// with, and how many times each of its timers has run out so far, by name.
struct chain_place_t {
    std::string start;
    std::vector<std::pair<std::string, std::uint32_t>> counts;
};

// How a start differs between the menu, New timer, the command line, a
// repeating timer going again and the timers brought back from an earlier
// run. The defaults are the menu's: a fresh start, due as fresh_due_time
// (due_time.h) says from now, told with a notice.
struct timer_start_t {
    // The due time an earlier run recorded, in seconds since 1970: the timer
    // runs towards it, armed to its millisecond, since whole seconds counted
    // from now would fire it up to a second late. Past it, the timer's box
    // says it fell due while the program was not running.
    std::optional<std::int64_t> recorded_due;
    // A fresh due time the caller already worked out with fresh_due_time
    // (the command line checked that it could be placed): the timer counts
    // from now to that very second. Ignored with a recorded due.
    std::optional<std::int64_t> fresh_due;
    // Starts paused with this much left instead of counting: nothing is
    // armed, and it never fires until resumed. A paused timer brought back
    // keeps its recorded due only so the record is written back as it was
    // read.
    std::optional<std::int64_t> paused_left_ms;
    // The moment to run towards, in milliseconds since 1970 (a snooze's end),
    // instead of the whole duration or the clock time's next showing.
    std::optional<std::int64_t> due_at_ms;
    // Its program already opened when it last ran out (a snooze): the firing
    // this start runs towards shows the box and plays the sound, and opens
    // nothing. Kept while the timer runs, paused or brought back after a
    // restart.
    bool snoozed = false;
    // The "Timer started" notice: for a start the user asked for, not for a
    // timer coming back.
    bool show_notice = true;
    // Carries on a run of a chain (a hand-over, a step brought back). None:
    // a fresh start of a stored timer whose Then names a stored timer starts
    // a run of its own at it, and any other start runs outside a chain.
    const chain_place_t* chain = nullptr;
};

// The one way a timer starts. For an idle entry in the table: runs it, arms
// it (unless it starts paused), tells the listeners and shows the start
// notice.
void start_timer(std::uint64_t id, const timer_start_t& how = {});

// For a running entry in the table: marks it idle, kills its platform timer,
// shows the stop notice.
void stop_timer(std::uint64_t id);

// The tray menu's action for a timer item; ignores ids not in the table.
void toggle_timer(std::uint64_t id);

// For a running entry that counts: keeps its time left and stops counting;
// it never fires while paused. False (and nothing changes) for an idle one.
// An entry already paused stays so and gives true. One whose due time has
// come is not paused but fires, and gives false.
bool pause_timer(std::uint64_t id);
// For a paused entry: counts on from the time left it kept. False (and
// nothing changes) for an idle one; a counting one stays so and gives true.
bool resume_timer(std::uint64_t id);

// For a running entry: seconds more time left, paused or not (a clock
// time's run becomes a countdown to its new moment), its warning re-armed
// for the new end; a negative count adds nothing. Tells the listeners, so
// the record's due time moves with it. False (and nothing changes) for an
// idle one.
bool add_time_to_timer(std::uint64_t id, std::int64_t seconds);

// Arms the platform timer of a counting entry for what is left of its run,
// to the millisecond and in pieces the platform can count: a countdown's by
// the tick count, a clock time's by the wall clock. Its warning's platform
// timer too, while its warning's moment is still to come.
void arm_timer(std::uint64_t id);

// After the system wakes from sleep or hibernation the platform's timers may
// be off: timers whose time came while it slept fire at once, their boxes
// saying so ("due at 07:00 while the computer was asleep"); the others are
// armed again for their moment. Told twice for one wake, it fires nothing
// twice.
void on_system_resumed();

// The wall clock was set or the time zone changed: a countdown keeps the
// real time it has left, its due moment moved with the clock; a clock time
// runs to its reading on the new clock, at once when the change put that
// behind the clock.
void on_clock_changed();

std::string start_notice_text(const TimerEntry& entry);
std::string stop_notice_text(const TimerEntry& entry);
// "Timer paused: Tea, 3 mins, 12 secs left" and "Timer resumed: ..." for a
// paused entry, with the time left it kept.
std::string pause_notice_text(const TimerEntry& entry);
std::string resume_notice_text(const TimerEntry& entry);

// What a timer's expiry tells (its box's message): the entry's message, and
// for a timer that fell due before this run brought it back, " (due at
// 14:05 while Clockmonger was not running)" with the due time in local time,
// and for one that fell due while the computer slept, " (due at 14:05 while
// the computer was asleep)".
std::string expiry_message(const TimerEntry& entry);

// What a step of a chain that hands over tells: its expiry message and, on
// the next line, the step that follows it, "Tea is ready\nNext: Rest, 5
// mins" ("Next: Alarm, at 07:00" for a clock time).
std::string hand_over_text(const TimerEntry& ran_out, const TimerEntry& next);

// The longest piece the platform timer is armed with, in seconds: its
// limit is 2147483647 ms.
constexpr std::uint32_t longest_arming_seconds = 2147483;
