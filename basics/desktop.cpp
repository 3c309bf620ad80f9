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
