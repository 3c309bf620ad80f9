// The seam between the timer logic and the platform timers counting entries
// down. The Windows build installs SetTimer on the main dialog's window;
// tests install their own to see what was armed and to fire timers
// themselves. The notices that acknowledge a start or stop go through the
// desktop seam (basics/desktop.h) like everything else the user is told.
#pragma once

#include <cstdint>

class timer_platform_t {
  public:
    virtual ~timer_platform_t() = default;

    // (Re)arms the platform timer with this id; when it elapses the platform
    // calls on_timer_expired(id). Arming an armed id restarts it.
    virtual void arm(std::uint64_t id, std::uint32_t elapse_ms) = 0;
    virtual void kill(std::uint64_t id) = 0;
};

// The platform in use; until one is installed, one that does nothing.
timer_platform_t& timer_platform();

// Sets the platform in use; nullptr restores the one that does nothing.
void set_timer_platform(timer_platform_t* replacement);
