/*
 * Keeps the pointer to the desktop in use, which it does not own, and gives the optional desktop
 * calls their default behaviour.
 */
#include "basics/desktop.h"

namespace {
desktop_t* active_desktop = nullptr;
} // namespace

desktop_t& desktop() {
    return active_desktop != nullptr ? *active_desktop : platform_desktop();
}

void set_desktop(desktop_t* replacement) {
    active_desktop = replacement;
}

// The buttons are dropped, and the virtual message_box of the derived desktop shows the box.
int desktop_t::message_box_with_buttons(const std::string& text, const std::string& caption,
                                        unsigned type, const std::vector<box_button_t>&) {
    return message_box(text, caption, type);
}

bool desktop_t::play_sound(const std::string&, bool) {
    return false;
}

void desktop_t::stop_sound() {}

void desktop_t::play_information_sound() {}
