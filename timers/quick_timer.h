// The flow behind a left click on the tray icon and the menu's "New timer":
// ask for a quick timer, confirm it, start it and store it if asked to. The
// dialog itself is the application's; the flow only needs it to show the
// values and hand back what was typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a quick timer is called and says unless the user types otherwise:
// New timer's presets, and the command line's new timers.
inline constexpr const char* quick_timer_name = "Quickie";
inline constexpr const char* quick_timer_message = "Your quickie just fired. Do something!";

struct quick_timer_values {
    std::string time_text;
    std::string message;
    std::string name;
    std::string program;
    bool save_timer = false;
    // The texts the duration field offers in its drop-down, newest first.
    std::vector<std::string> recent_times = {};

    bool operator==(const quick_timer_values&) const = default;
};

class quick_timer_dialog_t {
  public:
    virtual ~quick_timer_dialog_t() = default;
    // Shows the dialog modally with these values. Returns IDOK after writing
    // the user's input back into them, or IDCANCEL leaving them untouched.
    virtual int run(quick_timer_values& values) = 0;
};

// Runs the whole flow with the given dialog. Returns the id of the timer it
// started, or 0 when the user cancelled.
std::uint64_t run_quick_timer_flow(quick_timer_dialog_t& dialog);
