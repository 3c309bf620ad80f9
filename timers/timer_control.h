// Starting, stopping, firing and rebuilding timers. Everything runs on the
// GUI thread; expiries arrive from whichever message loop is active, so each
// operation finishes its work on the table before it shows anything.
#pragma once

#include <cstdint>
#include <string>

struct TimerEntry;

// The platform timer for id elapsed. Kills it first (each start fires once),
// then, if the entry is still there and its due time has come, marks it
// idle, launches its program and shows its message box. A timer longer than
// the platform can count in one go is re-armed for what is left instead.
void on_timer_expired(std::uint64_t id);

// For an idle entry in the table: runs it from now, arms it, shows the start
// notice.
void start_timer(std::uint64_t id);

// For a running entry in the table: marks it idle, kills its platform timer,
// shows the stop notice.
void stop_timer(std::uint64_t id);

// The tray menu's action for a timer item; ignores ids not in the table.
void toggle_timer(std::uint64_t id);

// Arms the platform timer of a running entry for what is left until its due
// time (started_at + duration), in whole seconds and in pieces the platform
// can count. Right for a timer started in this run: it was armed from the
// moment of its start, which its whole-second start time leaves out.
void arm_timer(std::uint64_t id);

// The same to the millisecond, for a running entry brought back from an
// earlier run: only its due second was recorded, so whole seconds counted
// from now would fire it up to a second after it.
void arm_timer_to_due(std::uint64_t id);

// After the system wakes from sleep or hibernation the platform's timers may
// be off: timers already due fire at once, the others are re-armed for what
// is left.
void on_system_resumed();

std::string start_notice_text(const TimerEntry& entry);
std::string stop_notice_text(const TimerEntry& entry);

// The longest piece the platform timer is armed with, in seconds: its
// limit is 2147483647 ms.
constexpr std::uint32_t longest_arming_seconds = 2147483;
