// What the "Timers" window shows and what its buttons can do, worked out
// apart from the window so it can be checked without a desktop: the list's
// columns and cells, which buttons can act on the selection and Start's
// label, where the selection goes once the list is filled again after a
// change, and where each control goes when the window is resized. The
// window draws what this says and hands its changes to stored_timer_edits.h.
#pragma once

#include "timers/stored_timer_edits.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class TimerTable;

struct timers_window_column {
    const char* title;
    // In dialog units, so the columns grow with the font as the window does.
    int width;
};

// Name, Duration, Message, Program, Repeats, Then, Sound.
extern const std::array<timers_window_column, 7> timers_window_columns;

// A row's texts, one per column. The Then column shows the names it starts,
// with "×4" after them when four rounds bound its chain.
std::vector<std::string> timers_window_cells(const stored_timer_row& row);

// The question Delete asks first about the row at `at`: "Delete the timer
// Break?", and, when other timers' Thens would lose its name, which ones
// ("Work starts it next.").
std::string delete_question(const std::vector<stored_timer_row>& rows, std::size_t at);

// What the buttons can do for the row selected.
struct timers_window_buttons {
    bool edit = false;
    bool remove = false;
    bool move_up = false;
    bool move_down = false;
    bool start = false;
    // "&Stop" while the selected stored timer runs, else "&Start".
    std::string start_label;

    bool operator==(const timers_window_buttons&) const = default;
};

// Nothing selected, or a selection past the rows, leaves every button but
// Add and Close without work. Start stops the timer the menu would toggle
// (entry_of_stored_timer), so its label asks that timer.
timers_window_buttons timers_window_buttons_for(const std::vector<stored_timer_row>& rows,
                                                std::optional<std::size_t> selected,
                                                const TimerTable& table);

// What the window did before it fills its list again.
enum class timers_window_change {
    opened,
    added,
    edited,
    deleted,
    moved_up,
    moved_down,
    // A start or stop, the running timers changing, the file edited by hand.
    other,
};

// The row selected once the list holds `rows_now` rows: on opening the
// first; a timer added, the new last row; a timer moved, the row it went
// to; otherwise the row that was selected. A change that was not done
// (a failed save, a timer gone from the file, nowhere to move) leaves the
// selection where it was. A row past the end becomes the last one, so a
// delete selects the next timer, or the one before when it was the last.
std::optional<std::size_t> selection_after(timers_window_change change, stored_edit_result result,
                                           std::optional<std::size_t> selected,
                                           std::size_t rows_now);

// Start and Stop: starts or stops the stored timer shown, as its menu item
// would. Its entry is looked up now, after reading in the file's changes,
// since the table may have been rebuilt since the list was filled; a timer
// no longer in the table is left alone.
void toggle_shown_timer(const stored_timer_key& shown);

// The parts of the window a resize treats alike.
enum class timers_window_part {
    // Takes all the room the window gains.
    list,
    // The list's label stays above it.
    label,
    // The buttons keep to the right-hand edge...
    button,
    // ...and Close to the bottom right corner.
    close_button,
};

struct control_rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const control_rect&) const = default;
};

// Where a control that the window's template put at `initial` goes once the
// window's client area is `grew_x` wider and `grew_y` taller than the
// template's. The window is never smaller than the template.
control_rect place_after_resize(timers_window_part part, const control_rect& initial, int grew_x,
                                int grew_y);

// A length in pixels at one DPI at another (the window moved to a monitor of
// another scale, or the scale changed), rounded to the nearest pixel, half
// away from zero. A DPI of 0 (unknown) leaves it as it is.
int scaled_to_dpi(int pixels, int from_dpi, int to_dpi);
control_rect scaled_to_dpi(const control_rect& place, int from_dpi, int to_dpi);
