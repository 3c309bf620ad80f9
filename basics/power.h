// The computer's power, as a program asks for it: keeping the system (and
// the display) from idling into sleep, and one timer that wakes the
// computer from sleep at a moment. Tests put in their own to see what was
// asked for.
#pragma once

#include <cstdint>

// The execution state's flags, with the values Windows gives them.
inline constexpr std::uint32_t execution_continuous = 0x80000000u;
inline constexpr std::uint32_t execution_system_required = 0x00000001u;
inline constexpr std::uint32_t execution_display_required = 0x00000002u;

enum class wake_timer_result {
    armed,
    // Armed, but this computer cannot be woken by it: it only counts while
    // the computer is awake.
    cannot_wake,
    failed,
};

class power_t {
  public:
    virtual ~power_t() = default;
    // The calling thread's execution state (SetThreadExecutionState), the
    // flags above: execution_continuous with a requirement holds it until
    // the next call; execution_continuous alone withdraws it.
    virtual void set_execution_state(std::uint32_t flags) = 0;
    // Arms the program's one waking timer, again if it was armed, for the
    // moment due_ms (milliseconds since 1970, UTC), to resume the computer
    // from sleep or hibernation then.
    virtual wake_timer_result arm_wake_timer(std::int64_t due_ms) = 0;
    virtual void cancel_wake_timer() = 0;
    // Whether the last resume came from a timer or another event with no
    // user at the machine (IsSystemResumeAutomatic).
    virtual bool resumed_unattended() = 0;
};

// The power in use: the platform's unless a test has set another.
power_t& power();

// The platform's own (power_win32.cpp; natively one that asks for nothing).
power_t& platform_power();

// Sets the power in use; nullptr restores the platform's.
void set_power(power_t* replacement);
