// The seam between the timer logic and the platform timers counting entries
// down. Tests install their own platform to see what was armed and to fire
// timers themselves. The notices that acknowledge a start or stop go through
// the desktop seam (basics/desktop.h) like everything else the user is told.
#pragma once

#include <cstdint>

class timer_platform_t {
  public:
    virtual ~timer_platform_t() = default;

    // (Re)arms the platform timer with this id; when it elapses the platform
    // calls report_timer_expiry(id). Arming an armed id restarts it.
    virtual void arm(std::uint64_t id, std::uint32_t elapse_ms) = 0;
    virtual void kill(std::uint64_t id) = 0;

    // Calls work once the expiries already due have been delivered, so that
    // a burst of timers firing together is over when it runs; a work asked
    // for again before it ran runs once. The default, for a platform whose
    // expiries no message loop delivers, calls it at once.
    virtual void after_due_expiries(void (*work)()) { work(); }
};

// The platform in use: the platform's own until a replacement is installed.
timer_platform_t& timer_platform();

// Installs a replacement; nullptr restores the platform's own.
void set_timer_platform(timer_platform_t* replacement);

// The platform's own: on Windows SetTimer and KillTimer on the main window
// (timer_platform_win32.h), arming nothing until it has one; natively, where
// no message loop would deliver an expiry, one that arms nothing and calls
// the work after due expiries at once.
timer_platform_t& system_timer_platform();

// Who hears of expiries: the timer logic, wired by the program at start. The
// platforms know only this seam, not the logic above it.
using timer_expiry_handler_t = void (*)(std::uint64_t id);
void set_timer_expiry_handler(timer_expiry_handler_t handler);

// Called by a platform when the timer with this id elapsed; hands it to the
// handler, if there is one.
void report_timer_expiry(std::uint64_t id);
