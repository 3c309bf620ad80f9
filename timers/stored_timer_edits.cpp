/*
 * Adds, replaces, deletes and moves stored timers, each of which is spread over four parallel
 * lists and a set of maps keyed by index. An edit therefore has to treat lists and maps alike, or
 * options would land on the wrong timer; renames and deletes also rewrite the Then texts. Edits of
 * the live settings run inside change_stored_timers. Those of a shown timer first find its row
 * again, since the file may have changed since it was shown.
 */
#include "timers/stored_timer_edits.h"

#include "basics/desktop.h"
#include "basics/win_constants.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/duration.h"
#include "timers/stored_timer_change.h"
#include "timers/then_names.h"
#include "timers/timer_control.h"
#include "timers/timer_table.h"
#include "timers/weekdays.h"

#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using option_map = std::map<std::size_t, std::string>;

// The lists with one element for each timer; the clock and the other options sit in maps instead.
// The pointers lead into s and are good only while it lives.
std::vector<std::vector<std::string>*> lists_of(AppSettings& s) {
    return {&s.timer_names, &s.timer_times, &s.timer_msgs, &s.timer_programs};
}

// An empty value is stored as no key at all, so a map holds only the timers that have the option.
void set_option(option_map& options, std::size_t i, const std::string& value) {
    if (value.empty()) {
        options.erase(i);
    } else {
        options[i] = value;
    }
}

// Index i must already exist in all four lists. Options the row lacks are erased from these maps,
// so nothing of an earlier timer at i stays in them.
void put_row(AppSettings& s, std::size_t i, const stored_timer_row& row) {
    s.timer_names[i] = row.key.name;
    s.timer_times[i] = row.key.time_text;
    s.timer_msgs[i] = row.key.message;
    s.timer_programs[i] = row.key.program;
    set_option(s.timer_clocks, i, row.key.clock);
    set_option(s.timer_repeats, i, row.repeat ? "yes" : "");
    set_option(s.timer_sounds, i, row.sound);
    set_option(s.timer_sound_loops, i, row.sound_loop ? "yes" : "");
    set_option(s.timer_wakes, i, row.wake ? "yes" : "");
    set_option(s.timer_keep_awakes, i, row.keep_awake ? "yes" : "");
    // Weekdays are kept only beside a clock time; a row with an empty clock stores none.
    set_option(s.timer_days, i, row.key.clock.empty() ? "" : weekdays_text(row.days));
    set_option(s.timer_thens, i, row.then);
    set_option(s.timer_rounds, i, row.rounds);
    set_option(s.timer_warns, i, row.warn);
}

// The Thens once the timer at `at` of `names` is renamed to *new_name, or
// deleted when new_name is null. A renamed timer's own Then is as the
// dialog checked it, against its new name, and is left alone.
void rewrite_thens(AppSettings& s, const std::vector<std::string>& names, std::size_t at,
                   const std::string* new_name) {
    option_map& thens = s.timer_thens;
    // The names passed in must be those from before the change, as the Thens still use the old
    // name and `at` is an index into that list.
    for (auto then = thens.begin(); then != thens.end();) {
        if (new_name == nullptr) {
            then->second = then_after_delete(then->second, names, at);
        } else if (then->first != at) {
            then->second = then_after_rename(then->second, names, at, *new_name);
        }
        // erase gives the next element, so the loop never steps on from an erased one. A Then left
        // empty loses its key, as in set_option.
        then = then->second.empty() ? thens.erase(then) : std::next(then);
    }
}

// The options of the timers after i move one index down, as their timers do.
void erase_option(option_map& options, std::size_t i) {
    // Built anew because the keys of a map cannot be altered in place.
    option_map shifted;
    for (auto& [index, value] : options) {
        if (index < i) {
            shifted.emplace(index, std::move(value));
        } else if (index > i) {
            // With index 2 deleted, keys 1, 2 and 4 become 1 and 3.
            shifted.emplace(index - 1, std::move(value));
        }
    }
    options = std::move(shifted);
}

void swap_option(option_map& options, std::size_t a, std::size_t b) {
    // Both are taken out before either goes back, as an insert under a key still in use would be
    // refused. When only one timer has the option, it just moves: a "yes" at 3 is at 4 after
    // swapping 3 and 4.
    auto at_a = options.extract(a);
    auto at_b = options.extract(b);
    if (!at_a.empty()) {
        at_a.key() = b;
        options.insert(std::move(at_a));
    }
    if (!at_b.empty()) {
        at_b.key() = a;
        options.insert(std::move(at_b));
    }
}

// Where the timer the window showed is now: at the index it had if it is
// still there, else its first place in the lists.
std::optional<std::size_t> find_shown(const stored_timer_row& shown, std::size_t shown_index) {
    const std::size_t count = app_settings.timer_names.size();
    // The whole row is compared, not only its key, so a timer whose sound was edited in the file
    // no longer counts as the one shown. Trying the old index first picks the right one among
    // identical rows.
    if (shown_index < count && stored_timer_row_at(app_settings, shown_index) == shown) {
        return shown_index;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (stored_timer_row_at(app_settings, i) == shown) {
            return i;
        }
    }
    return std::nullopt;
}

void tell_gone(const stored_timer_row& shown) {
    desktop().message_box("The timer " + shown.key.name +
                              " is no longer in the settings file as it was shown: the file was "
                              "changed meanwhile. The list now shows the timers it holds.",
                          AppName, MB_OK | MB_ICONINFORMATION | MB_TOPMOST | MB_SETFOREGROUND);
}

// Finds the timer shown in the lists with the file's changes read in and
// hands its index to change, which alters the settings and says whether it
// changed anything; the change path saves, puts the lists back if that
// fails, and rebuilds the table.
template <typename Change>
stored_edit_result edit_shown(const stored_timer_row& shown, std::size_t shown_index,
                              Change change) {
    // Only the change itself is given, so the defaults hold: the lists are put back on a failed
    // save and the table is rebuilt after a good one. The search sits inside the change because
    // that runs after the file is read in, when indexes may have shifted.
    return change_stored_timers({[&] {
        const std::optional<std::size_t> at = find_shown(shown, shown_index);
        if (!at) {
            tell_gone(shown);
            return stored_edit_result::gone;
        }
        return change(*at) ? stored_edit_result::done : stored_edit_result::unchanged;
    }});
}

} // namespace

stored_timer_row stored_timer_row_at(const AppSettings& settings, std::size_t i) {
    // The flags pass through bool and are written back as "yes", while Then, rounds and warning
    // are taken below as raw texts, so writing a row back keeps them as they were typed.
    stored_timer_options options = stored_timer_options_at(settings, i);
    return {stored_timer_at(settings, i),
            options.repeat,
            std::move(options.sound),
            options.sound_loop,
            options.wake,
            options.keep_awake,
            options.days,
            timer_option(settings.timer_thens, i),
            timer_option(settings.timer_rounds, i),
            timer_option(settings.timer_warns, i)};
}

std::vector<stored_timer_row> stored_timer_rows(const AppSettings& settings) {
    std::vector<stored_timer_row> rows;
    rows.reserve(settings.timer_names.size());
    for (std::size_t i = 0; i < settings.timer_names.size(); ++i) {
        rows.push_back(stored_timer_row_at(settings, i));
    }
    return rows;
}

std::string duration_column_text(const stored_timer_row& row) {
    return known_by_text(row.key.clock, row.days, parse_duration(row.key.time_text));
}

void append_stored_timer(AppSettings& settings, const stored_timer_row& timer) {
    // Evens out the lists first, so that the element added to each lands at the same index, the
    // one put_row then fills.
    settings.fit_timer_lists();
    for (std::vector<std::string>* list : lists_of(settings)) {
        list->emplace_back();
    }
    put_row(settings, settings.timer_names.size() - 1, timer);
}

stored_edit_result add_stored_timer(const stored_timer_row& timer) {
    return change_stored_timers({[&timer] {
        append_stored_timer(app_settings, timer);
        return stored_edit_result::done;
    }});
}

stored_edit_result replace_stored_timer(const stored_timer_row& shown, std::size_t shown_index,
                                        const stored_timer_row& with) {
    return edit_shown(shown, shown_index, [&with](std::size_t i) {
        // A row equal to the present one gives unchanged, so nothing is saved or rebuilt.
        if (stored_timer_row_at(app_settings, i) == with) {
            return false;
        }
        // Copied before put_row overwrites the old name, which is needed both to notice a rename
        // and to find the Thens that use it.
        const std::vector<std::string> names = app_settings.timer_names;
        put_row(app_settings, i, with);
        if (names[i] != with.key.name) {
            rewrite_thens(app_settings, names, i, &with.key.name);
        }
        return true;
    });
}

stored_edit_result delete_stored_timer(const stored_timer_row& shown, std::size_t shown_index) {
    const stored_edit_result result = edit_shown(shown, shown_index, [](std::size_t i) {
        // Comes first, while the names still hold the deleted timer and i still points at it.
        rewrite_thens(app_settings, app_settings.timer_names, i, nullptr);
        for (std::vector<std::string>* list : lists_of(app_settings)) {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (option_map* options : app_settings.timer_options()) {
            erase_option(*options, i);
        }
        return true;
    });
    if (result == stored_edit_result::done) {
        // The rebuild kept it running as a temporary timer; a timer the user
        // deleted must not go off later.
        timers.for_each([&shown](std::uint64_t id, TimerEntry& entry) {
            // The row was matched whole, so shown.key is the key of the timer just deleted. An
            // entry turned temporary keeps the texts of its stored timer, which is how it is
            // recognised here.
            if (entry.running && entry.temporary && stored_timer_of(entry) == shown.key) {
                stop_timer(id);
            }
        });
        // Waits until the walk is over, so that it takes no entries out from under for_each.
        timers.purge_temporary();
    }
    return result;
}

stored_edit_result move_stored_timer(const stored_timer_row& shown, std::size_t shown_index,
                                     int step) {
    return edit_shown(shown, shown_index, [step](std::size_t i) {
        const std::size_t count = app_settings.timer_names.size();
        // The first timer cannot go up nor the last down; these and a step of 0 give unchanged,
        // and nothing is written.
        if ((step < 0 && i == 0) || (step > 0 && i + 1 >= count) || step == 0) {
            return false;
        }
        // Only the sign of step counts: 5 moves the timer one place down, just as 1 does.
        const std::size_t other = step < 0 ? i - 1 : i + 1;
        for (std::vector<std::string>* list : lists_of(app_settings)) {
            std::swap((*list)[i], (*list)[other]);
        }
        // The options are keyed by index, so without this each of the two timers would take on the
        // other's.
        for (option_map* options : app_settings.timer_options()) {
            swap_option(*options, i, other);
        }
        return true;
    });
}

std::optional<std::uint64_t> entry_of_stored_timer(const TimerTable& table,
                                                   const stored_timer_key& key) {
    std::optional<std::uint64_t> idle;
    for (const auto& [id, entry] : table.entries) {
        // Temporary entries are passed over even when their texts match, as they no longer stand
        // for a stored timer.
        if (entry.temporary || stored_timer_of(entry) != key) {
            continue;
        }
        // A running entry wins at once, wherever it comes in the walk. The first idle one is only
        // remembered, and given when no running one turns up.
        if (entry.running) {
            return id;
        }
        if (!idle) {
            idle = id;
        }
    }
    return idle;
}
