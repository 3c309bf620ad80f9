#include "timers/timers_window_logic.h"

#include "timers/timer_control.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"

const std::array<timers_window_column, 6> timers_window_columns = {{
    {"Name", 50},
    {"Duration", 62},
    {"Message", 64},
    {"Program", 48},
    {"Repeats", 42},
    {"Sound", 54},
}};

std::vector<std::string> timers_window_cells(const stored_timer_row& row) {
    return {row.key.name,    duration_column_text(row), row.key.message,
            row.key.program, row.repeat ? "yes" : "",   row.sound};
}

std::string delete_question(const stored_timer_row& row) {
    return "Delete the timer " + row.key.name + "?";
}

timers_window_buttons timers_window_buttons_for(const std::vector<stored_timer_row>& rows,
                                                std::optional<std::size_t> selected,
                                                const TimerTable& table) {
    timers_window_buttons buttons;
    buttons.start_label = "&Start";
    if (!selected || *selected >= rows.size()) {
        return buttons;
    }
    const std::size_t at = *selected;
    buttons.edit = true;
    buttons.remove = true;
    buttons.move_up = at > 0;
    buttons.move_down = at + 1 < rows.size();
    buttons.start = true;
    const auto id = entry_of_stored_timer(table, rows[at].key);
    if (id && table.entries.at(*id).running) {
        buttons.start_label = "&Stop";
    }
    return buttons;
}

std::optional<std::size_t> selection_after(timers_window_change change, stored_edit_result result,
                                           std::optional<std::size_t> selected,
                                           std::size_t rows_now) {
    const bool done = result == stored_edit_result::done;
    std::optional<std::size_t> select = selected;
    switch (change) {
    case timers_window_change::opened:
        select = 0;
        break;
    case timers_window_change::added:
        if (done && rows_now > 0) {
            select = rows_now - 1;
        }
        break;
    case timers_window_change::moved_up:
        if (done && selected && *selected > 0) {
            select = *selected - 1;
        }
        break;
    case timers_window_change::moved_down:
        if (done && selected) {
            select = *selected + 1;
        }
        break;
    case timers_window_change::edited:
    case timers_window_change::deleted:
    case timers_window_change::other:
        break;
    }
    if (select && *select >= rows_now) {
        select = rows_now == 0 ? std::nullopt : std::optional<std::size_t>(rows_now - 1);
    }
    return select;
}

void toggle_shown_timer(const stored_timer_key& shown) {
    reload_timers_if_changed();
    if (const auto id = entry_of_stored_timer(timers, shown)) {
        toggle_timer(*id);
    }
}

control_rect place_after_resize(timers_window_part part, const control_rect& initial, int grew_x,
                                int grew_y) {
    control_rect now = initial;
    switch (part) {
    case timers_window_part::list:
        now.right += grew_x;
        now.bottom += grew_y;
        break;
    case timers_window_part::label:
        break;
    case timers_window_part::button:
        now.left += grew_x;
        now.right += grew_x;
        break;
    case timers_window_part::close_button:
        now.left += grew_x;
        now.right += grew_x;
        now.top += grew_y;
        now.bottom += grew_y;
        break;
    }
    return now;
}

int scaled_to_dpi(int pixels, int from_dpi, int to_dpi) {
    if (from_dpi <= 0 || to_dpi <= 0) {
        return pixels;
    }
    const long long product = static_cast<long long>(pixels) * to_dpi;
    const long long half = from_dpi / 2;
    const long long rounded =
        product >= 0 ? (product + half) / from_dpi : (product - half) / from_dpi;
    return static_cast<int>(rounded);
}

control_rect scaled_to_dpi(const control_rect& place, int from_dpi, int to_dpi) {
    return {scaled_to_dpi(place.left, from_dpi, to_dpi), scaled_to_dpi(place.top, from_dpi, to_dpi),
            scaled_to_dpi(place.right, from_dpi, to_dpi),
            scaled_to_dpi(place.bottom, from_dpi, to_dpi)};
}
