/*
 * Keeps one process-wide list of plain function pointers and calls them in the order they were
 * added. They get no arguments, so a listener has to look up what changed for itself.
 */
#include "timers/running_timers_changed.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<running_timers_listener>& listeners() {
    static std::vector<running_timers_listener> all;
    return all;
}

} // namespace

void add_running_timers_listener(running_timers_listener listener) {
    auto& all = listeners();
    if (std::find(all.begin(), all.end(), listener) == all.end()) {
        all.push_back(listener);
    }
}

void remove_running_timers_listener(running_timers_listener listener) {
    auto& all = listeners();
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

void running_timers_changed() {
    // A copy: a listener may add or remove listeners while it is told.
    const std::vector<running_timers_listener> told = listeners();
    // A listener removed during this round is still called in it; one added is first called in the
    // next.
    for (const running_timers_listener listener : told) {
        listener();
    }
}
