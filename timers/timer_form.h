// The fields of the Timers window's "Timer" dialog, for Add and Edit alike:
// what OK must refuse, and the stored timer a form that passes makes. The
// dialog only shows the fields and the reason for a refusal; the rules are
// here, where they can be checked without a desktop.
#pragma once

#include "timers/stored_timer_edits.h"

#include <cstdint>
#include <optional>
#include <string>

// The Timer dialog's fields as typed.
struct timer_form {
    std::string time_text;
    std::string name;
    std::string message;
    std::string program;
    bool repeat = false;
    std::string sound;
    bool sound_loop = false;
    bool wake = false;
    bool keep_awake = false;
    // The day boxes ticked, bit 0 Monday to bit 6 Sunday (weekdays.h); they
    // apply only when the time is a clock time, and all of them ticked or
    // none is every day.
    std::uint8_t days = 0x7f;
};

enum class timer_form_field { time, name, program, sound };

struct timer_form_problem {
    timer_form_field field;
    // Shown beside the field.
    std::string reason;
};

// What OK must refuse, the first field in the dialog's order first.
std::optional<timer_form_problem> check_timer_form(const timer_form& form);

// What the settings store for a form that passed the check.
stored_timer_row row_of_form(const timer_form& form);
// The form that shows a stored timer: a clock time in the duration field.
timer_form form_of_row(const stored_timer_row& row);
