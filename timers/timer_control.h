// Starting, stopping and firing timers. Everything runs on the GUI thread;
// expiries arrive from whichever message loop is active, so each operation
// finishes its work on the table before it shows anything. Each change to
// the running timers is told through running_timers_changed.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct TimerEntry;

// The platform timer for id elapsed. Kills it first (each start fires once),
// then, if the entry is still there, counts and its due time has come, marks
// it idle (a repeating one with a duration starts again at once, without a
// notice), launches its program (unless it was snoozed) and shows its
// message box. The box of a timer that did not start again offers Snooze,
// which runs it again for the snooze time without opening its program, and
// Restart, which starts it afresh. A timer longer
// than the platform can count in one go is re-armed for what is left
// instead; a paused one is left alone. The program hands it to the platform
// seam as its expiry handler.
void on_timer_expired(std::uint64_t id);

// How a start differs between the menu, the New timer dialog and the timers
// brought back from an earlier run. The defaults are the menu's.
struct timer_start_t {
    // The due time an earlier run recorded, in seconds since 1970: the timer
    // runs towards it, armed to its millisecond, since whole seconds counted
    // from now would fire it up to a second late. Nothing: it runs its whole
    // duration from now.
    std::optional<std::int64_t> recorded_due;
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
    // Work that needs the timer running but must be done before anyone hears
    // of it (the New timer dialog stores its timer here, so the file holds
    // it when it is recorded and when the notice shows). It may run message
    // loops: the start is finished on the table before it runs.
    std::function<void()> before_telling;
};

// For an idle entry in the table: runs it, arms it, tells the listeners and
// shows the start notice.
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

// Arms the platform timer of a running entry for what is left until its due
// time (started_at + duration), in whole seconds and in pieces the platform
// can count. Right for a timer started in this run: it was armed from the
// moment of its start, which its whole-second start time leaves out.
void arm_timer(std::uint64_t id);

// After the system wakes from sleep or hibernation the platform's timers may
// be off: timers already due fire at once, the others are re-armed for what
// is left.
void on_system_resumed();

std::string start_notice_text(const TimerEntry& entry);
std::string stop_notice_text(const TimerEntry& entry);
// "Timer paused: Tea, 3 mins, 12 secs left" and "Timer resumed: ..." for a
// paused entry, with the time left it kept.
std::string pause_notice_text(const TimerEntry& entry);
std::string resume_notice_text(const TimerEntry& entry);
// A paused entry's kept time left in whole seconds, rounded up.
std::uint32_t paused_left_seconds(const TimerEntry& entry);

// The expiry box's text: the entry's message, and for a timer that fell due
// before this run brought it back, " (due at 14:05 while Clockmonger was not
// running)" with the due time in local time.
std::string expiry_box_text(const TimerEntry& entry);

// The longest piece the platform timer is armed with, in seconds: its
// limit is 2147483647 ms.
constexpr std::uint32_t longest_arming_seconds = 2147483;
