// The seam between the timer logic and the platform: the timers counting
// entries down and the balloon that acknowledges a start or stop. The
// Windows build installs SetTimer on the main dialog's window; tests install
// their own to see what was armed and to fire timers themselves.
#pragma once

#include <cstdint>
#include <string>

class timer_platform_t {
  public:
    virtual ~timer_platform_t() = default;

    // (Re)arms the platform timer with this id; when it elapses the platform
    // calls on_timer_expired(id). Arming an armed id restarts it.
    virtual void arm(std::uint64_t id, std::uint32_t elapse_ms) = 0;
    virtual void kill(std::uint64_t id) = 0;
    // A start or stop notice for the user.
    virtual void show_notice(const std::string& text) = 0;
};

// The platform in use; until one is installed, one that does nothing.
timer_platform_t& timer_platform();

// Sets the platform in use; nullptr restores the one that does nothing.
void set_timer_platform(timer_platform_t* replacement);
