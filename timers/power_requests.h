// The computer's power kept in step with the running timers (basics/power.h
// does the asking):
// - while a timer that keeps the computer awake counts (TimerKeepAwake, or
//   any timer with KeepAwake on), the system does not idle into sleep; the
//   display may still turn off, and sleep the user asks for still happens;
// - while a timer that wakes the computer counts (TimerWake), the one
//   waking timer is armed for the earliest of them, moved as that one
//   changes, and cancelled when none counts; a computer that cannot be
//   woken is told once a run;
// - after an unattended wake for such a timer, the display turns on and the
//   system stays awake until that timer's box is dismissed.
// A program with no such timer counting asks for nothing at all.
#pragma once

#include <cstdint>
#include <string>

// Listens to the running timers from now on, and brings the power in step
// with those running already.
void start_power_requests();

// Withdraws everything asked for (the end of the program) and stops
// listening.
void stop_power_requests();

// After a resume, once the running timers were placed again: when it was
// unattended and a waking timer is due or its box is open, holds the
// display on and the system awake for it.
void power_after_resume();

// The box of a timer that ran out opens or is dismissed: a hold for a
// waking timer lasts until its box is dismissed.
void expiry_box_opening(std::uint64_t id);
void expiry_box_dismissed(std::uint64_t id);

// The text of the one notice when the computer cannot be woken for the
// timer of this name.
std::string cannot_wake_notice(const std::string& name);
