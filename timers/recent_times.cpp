/*
 * Moves a typed text to the front of the list, erasing before inserting, so a repeat in a full
 * list pushes no other text out.
 */
#include "timers/recent_times.h"

#include "basics/text.h"

#include <algorithm>

void remember_recent_time(std::vector<std::string>& recent, const std::string& typed) {
    const std::string text(trim_blanks(typed));
    if (text.empty()) {
        return;
    }
    recent.erase(std::remove(recent.begin(), recent.end(), text), recent.end());
    recent.insert(recent.begin(), text);
    if (recent.size() > most_recent_times) {
        recent.resize(most_recent_times);
    }
}
