// The fields of the Timers window's "Timer" dialog, for Add and Edit alike:
// what OK must refuse, and the stored timer a form that passes makes. The
// dialog only shows the fields and the reason for a refusal; the rules are
// here, where they can be checked without a desktop.
#pragma once

#include "timers/stored_timer_edits.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // "Then start:", "Rounds:" and "Warn before the end:"; empty for none.
    std::string then;
    std::string rounds;
    std::string warn;
};

// What the form is checked against besides its own fields: the other
// stored timers.
struct timer_form_context {
    // The names of the stored timers but the one edited, in file order (all
    // of them for a new timer). A Then may name these and the form's own.
    std::vector<std::string> other_names;
};

// The context of the form that edits the row at `editing` of `rows`, or of
// a new timer's form.
timer_form_context timer_form_context_for(const std::vector<stored_timer_row>& rows,
                                          std::optional<std::size_t> editing);

enum class timer_form_field { time, name, program, sound, then, rounds, warn };

struct timer_form_problem {
    timer_form_field field;
    // Shown beside the field.
    std::string reason;
};

// What OK must refuse, the first field in the dialog's order first: the
// left column's, then the Then, its rounds and the warning.
std::optional<timer_form_problem> check_timer_form(const timer_form& form,
                                                   const timer_form_context& context);

// What the settings store for a form that passed the check.
stored_timer_row row_of_form(const timer_form& form);
// The form that shows a stored timer: a clock time in the duration field.
timer_form form_of_row(const stored_timer_row& row);
