/*
 * Works out what a window listing the stored timers shows and allows: its texts, buttons,
 * selection and the places of its controls. Nearly all of it computes from its arguments alone;
 * toggling is the exception, as it reloads and changes the shared timers table. Rows go by their
 * position in the lists, while the table's entry for a row is looked up by its key.
 */
#include "timers/timers_window_logic.h"

#include "basics/text.h"
#include "timers/then_names.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"

#include <cstdint>
#include <string>
#include <vector>

// timers_window_cells returns its texts in this same order, so a column added or moved here needs
// the same change there.
const std::array<timers_window_column, 7> timers_window_columns = {{
    {"Name", 50},
    {"Duration", 62},
    {"Message", 64},
    {"Program", 48},
    {"Repeats", 42},
    {"Then", 48},
    {"Sound", 46},
}};

namespace {

// The Then column: the names as the file holds them, and the rounds when
// they bound the chain (a count of 0 bounds nothing).
std::string then_column_text(const stored_timer_row& row) {
    std::string text = trim(row.then);
    const auto rounds = decimal_number(trim(row.rounds), UINT32_MAX, leading_zeros::allowed);
    if (rounds && *rounds > 0) {
        // The two bytes are the multiplication sign in UTF-8. "Rest" with 4 rounds reads "Rest
        // ×4"; without names the leading space is left out.
        text += (text.empty() ? "\xC3\x97" : " \xC3\x97") + std::to_string(*rounds);
    }
    return text;
}

// "Work", "Work and Rest", "Work, Rest and Sprint".
std::string names_in_words(const std::vector<std::string>& names) {
    std::string words;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first name is tested for before the last, so a single name gets no " and " in front.
        words += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return words;
}

} // namespace

std::vector<std::string> timers_window_cells(const stored_timer_row& row) {
    return {row.key.name,    duration_column_text(row), row.key.message,
            row.key.program, row.repeat ? "yes" : "",   then_column_text(row),
            row.sound};
}

std::string delete_question(const std::vector<stored_timer_row>& rows, std::size_t at) {
    std::vector<std::string> names;
    for (const stored_timer_row& row : rows) {
        names.push_back(row.key.name);
    }
    std::vector<std::string> starters;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The timer being deleted is passed over, since its own Then goes with it. The names stay
        // complete, so that at points to the same timer in both lists.
        if (i != at && then_loses_a_name(rows[i].then, names, at)) {
            starters.push_back(rows[i].key.name);
        }
    }
    std::string question = "Delete the timer " + (at < rows.size() ? rows[at].key.name : "") + "?";
    if (!starters.empty()) {
        question += " " + names_in_words(starters) + (starters.size() == 1 ? " starts" : " start") +
                    " it next.";
    }
    return question;
}

timers_window_buttons timers_window_buttons_for(const std::vector<stored_timer_row>& rows,
                                                std::optional<std::size_t> selected,
                                                const TimerTable& table) {
    timers_window_buttons buttons;
    buttons.start_label = "&Start";
    // Without a row to act on, only the label is set and the other members keep their initial
    // values.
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
    // An idle timer can have an entry too, so finding one is not enough to offer a stop.
    if (id && table.entries.at(*id).running) {
        buttons.start_label = "&Stop";
    }
    return buttons;
}

// A change that was not done keeps the selection, apart from opening, which picks the first row.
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
    // Applies to every change. After the last of five rows is deleted, position 4 becomes 3; an
    // empty list selects nothing, even on opening.
    if (select && *select >= rows_now) {
        select = rows_now == 0 ? std::nullopt : std::optional<std::size_t>(rows_now - 1);
    }
    return select;
}

// The reload comes before the lookup because it can remove entries and add others under new ids.
// The key still finds the timer then, and nothing is toggled when no entry matches.
void toggle_shown_timer(const stored_timer_key& shown) {
    reload_timers_if_changed();
    if (const auto id = entry_of_stored_timer(timers, shown)) {
        toggle_timer(*id);
    }
}

// The growth is added to the initial place, so it must be the total since then, not the last step;
// negative growth shrinks or moves back.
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

// Rounds to the nearest pixel, halves away from zero: from 96 to 144 dpi, 5 becomes 8 and -5
// becomes -8. The product is taken in long long so that it does not overflow int, and a dpi of
// zero or less leaves the value unscaled.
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

// Scales the edges rather than the width and height, so controls that share an edge still share it
// afterwards.
control_rect scaled_to_dpi(const control_rect& place, int from_dpi, int to_dpi) {
    return {scaled_to_dpi(place.left, from_dpi, to_dpi), scaled_to_dpi(place.top, from_dpi, to_dpi),
            scaled_to_dpi(place.right, from_dpi, to_dpi),
            scaled_to_dpi(place.bottom, from_dpi, to_dpi)};
}
