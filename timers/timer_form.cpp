#include "timers/timer_form.h"

#include "basics/byte_file.h"
#include "basics/file_path.h"
#include "basics/text.h"
#include "timers/then_names.h"
#include "timers/timer_warning.h"
#include "timers/typed_time.h"
#include "timers/weekdays.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool names_a_url(const std::string& text) {
    const std::size_t colon = text.find("://");
    if (colon == std::string::npos || colon < 2) {
        return false;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) {
            return false;
        }
    }
    return true;
}

// The file a program text names: its quoted first part, or the whole text.
// Whatever follows the quotes is the program's arguments.
std::string file_of_program(const std::string& program) {
    if (!program.empty() && program.front() == '"') {
        const std::size_t close = program.find('"', 1);
        return program.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return program;
}

// A name without a folder is opened the way the system finds programs
// ("notepad.exe"), so it is looked for the same way.
bool program_is_there(const std::string& file) {
    if (kind_of_path(file) != path_kind::missing) {
        return true;
    }
    const bool names_a_folder = file.find_first_of("\\/:") != std::string::npos;
    return !file.empty() && !names_a_folder && found_by_name(file);
}

// A rounds text that bounds a chain: a whole number from 1 to 999.
std::optional<std::uint64_t> rounds_of(const std::string& text) {
    const auto rounds = decimal_number(trim(text), 999, leading_zeros::allowed);
    if (!rounds || *rounds == 0) {
        return std::nullopt;
    }
    return rounds;
}

// A warning the running timer would give: more than nothing, as the
// warning's own reading of the value says.
bool is_warning_time(const std::string& text) {
    return read_warning_text(text) > 0;
}

std::optional<timer_form_problem> check_chain_and_warning(const timer_form& form,
                                                          const timer_form_context& context) {
    const std::vector<std::string> then = then_names(form.then);
    if (!then.empty()) {
        // A repeat would start the timer again just as the Then starts
        // another: only one of them can say what comes next.
        if (form.repeat) {
            return timer_form_problem{timer_form_field::then,
                                      "A repeating timer cannot start another."};
        }
        const std::string own_name = to_lower(trim(form.name));
        for (const std::string& name : then) {
            if (!timer_named(context.other_names, name) && to_lower(name) != own_name) {
                return timer_form_problem{timer_form_field::then,
                                          "No timer is named " + name + "."};
            }
        }
    }
    if (!trim(form.rounds).empty() && !rounds_of(form.rounds)) {
        return timer_form_problem{timer_form_field::rounds, "Type a whole number from 1 to 999."};
    }
    const std::string warn = trim(form.warn);
    if (!warn.empty() && !is_warning_time(warn)) {
        return timer_form_problem{timer_form_field::warn, "Type a duration such as 1m or 30s."};
    }
    return std::nullopt;
}

} // namespace

timer_form_context timer_form_context_for(const std::vector<stored_timer_row>& rows,
                                          std::optional<std::size_t> editing) {
    timer_form_context context;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i != editing) {
            context.other_names.push_back(rows[i].key.name);
        }
    }
    return context;
}

std::optional<timer_form_problem> check_timer_form(const timer_form& form,
                                                   const timer_form_context& context) {
    const typed_time_t typed = read_typed_time(trim(form.time_text));
    if (typed.seconds == 0 && typed.clock.empty()) {
        return timer_form_problem{timer_form_field::time,
                                  "Type a time such as 4m30s, 90 or 14:30."};
    }
    if (trim(form.name).empty()) {
        return timer_form_problem{timer_form_field::name, "Give the timer a name."};
    }
    const std::string program = trim(form.program);
    if (!program.empty() && !names_a_url(program) && !program_is_there(file_of_program(program))) {
        return timer_form_problem{timer_form_field::program, "There is no such file."};
    }
    const std::string sound = trim(form.sound);
    if (!sound.empty() && kind_of_path(sound) != path_kind::file) {
        return timer_form_problem{timer_form_field::sound, "There is no such sound file."};
    }
    return check_chain_and_warning(form, context);
}

stored_timer_row row_of_form(const timer_form& form) {
    const typed_time_t typed = read_typed_time(trim(form.time_text));
    stored_timer_row row;
    row.key.name = trim(form.name);
    row.key.time_text = typed.clock.empty() ? typed.stored_text : std::string();
    row.key.message = form.message;
    row.key.program = trim(form.program);
    row.key.clock = typed.clock;
    row.repeat = form.repeat;
    row.sound = trim(form.sound);
    row.sound_loop = form.sound_loop;
    row.wake = form.wake;
    row.keep_awake = form.keep_awake;
    const std::uint8_t days = form.days & every_day;
    row.days = typed.clock.empty() || days == every_day ? 0 : days;
    // As typed; blanks and commas that name nothing are no Then.
    row.then = then_names(form.then).empty() ? std::string() : trim(form.then);
    const auto rounds = rounds_of(form.rounds);
    row.rounds = rounds ? std::to_string(*rounds) : std::string();
    const std::string warn = trim(form.warn);
    row.warn = warn.empty() ? std::string() : read_typed_time(warn).stored_text;
    return row;
}

timer_form form_of_row(const stored_timer_row& row) {
    return {row.key.clock.empty() ? row.key.time_text : row.key.clock, row.key.name,
            row.key.message, row.key.program, row.repeat, row.sound, row.sound_loop, row.wake,
            row.keep_awake, row.days == 0 ? every_day : row.days, row.then,
            // 0 bounds nothing, as an empty box says.
            trim(row.rounds) == "0" ? std::string() : row.rounds, row.warn};
}
