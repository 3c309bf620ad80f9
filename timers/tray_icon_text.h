// What the tray icon shows: the time left of the timer due next, as a short
// text that fits a 16-pixel icon. The number says "at most": the time left
// is rounded up to the unit shown.
//   1 to 59 seconds        the seconds               "59" ... "1"
//   60 seconds to 99 mins  whole minutes             "1" ... "99"
//   up to 99 hours         whole hours               "2h" ... "99h"
//   longer                 whole days, at most 99    "5d" ... "99d"
// The text changes once a minute and, in the last minute, once a second;
// the icon is drawn again only when it does.
#pragma once

#include <cstdint>
#include <string>

class TimerTable;

// The text for a time left in seconds; a timer due but not yet told (0 or
// less) shows "0".
std::string time_left_icon_text(std::int64_t seconds_left);

struct tray_icon_face_t {
    enum class kind_t {
        // No timer runs: the program's own icon.
        plain,
        // Timers run, all of them paused: a pause mark.
        paused,
        // A timer counts: text is its time left.
        time_left,
    };
    kind_t kind = kind_t::plain;
    std::string text;

    bool operator==(const tray_icon_face_t&) const = default;
};

// The face for the timers as they are now, for the timer the tray tip names
// (timer_due_next in tray_tip.h).
tray_icon_face_t tray_icon_face(const TimerTable& table);
