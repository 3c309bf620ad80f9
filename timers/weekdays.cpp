/*
 * Turns typed day names into a seven-bit set and such a set back into short text. Reading takes
 * names off the front of a shrinking view and gives up with 0 at the first thing it can't place.
 * Writing finds runs of set bits around the week and sorts them by first day. Both directions
 * number the days through one name table, so what weekdays_text writes reads back as the same set,
 * except that the full set becomes empty text and reads as 0.
 */
#include "timers/weekdays.h"

#include "basics/text.h"

#include <array>
#include <optional>
#include <string_view>

namespace {

// The index is the bit number in a set, so the order must stay Monday to Sunday.
constexpr std::array<const char*, 7> names{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

bool has_day(std::uint8_t days, int weekday) {
    return (days >> weekday & 1) != 0;
}

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A day's three letters at the front, in any case, taken off.
std::optional<int> take_day(std::string_view& text) {
    if (text.size() < 3) {
        return std::nullopt;
    }
    // Three letters and no more: "Monday" or "Mond" is no name of ours.
    if (text.size() > 3 && is_letter(text[3])) {
        return std::nullopt;
    }
    const std::string word = to_lower(std::string(text.substr(0, 3)));
    for (int day = 0; day < 7; ++day) {
        // The view moves only on a match; a failed call leaves it as it was.
        if (word == to_lower(names[static_cast<std::size_t>(day)])) {
            text.remove_prefix(3);
            return day;
        }
    }
    return std::nullopt;
}

void skip_blanks(std::string_view& text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
}

} // namespace

std::uint8_t read_weekdays(const std::string& text) {
    std::string_view rest = text;
    std::uint8_t days = 0;
    while (true) {
        // Commas and blanks are interchangeable and may repeat: "Mon,, Tue" reads as two days.
        while (!rest.empty() && (is_blank(rest.front()) || rest.front() == ',')) {
            rest.remove_prefix(1);
        }
        if (rest.empty()) {
            break;
        }
        const std::optional<int> first = take_day(rest);
        if (!first) {
            return 0;
        }
        int last = *first;
        // A copy looks past the blanks for a dash. Were rest itself moved, "Mon Tue" would lose
        // the blank that the check at the end of this loop needs.
        std::string_view after = rest;
        skip_blanks(after);
        if (!after.empty() && after.front() == '-') {
            after.remove_prefix(1);
            skip_blanks(after);
            const std::optional<int> end = take_day(after);
            if (!end) {
                return 0;
            }
            last = *end;
            rest = after;
        }
        // A range runs forward through the week, over Sunday if it must.
        for (int day = *first;; day = (day + 1) % 7) {
            days = static_cast<std::uint8_t>(days | 1u << day);
            // Tested after the bit is set, so a lone day sets one bit and "Fri-Mon" sets 4, 5, 6
            // and 0.
            if (day == last) {
                break;
            }
        }
        // A name must end at a separator or the end of the text; "Mon-Fri-Sun" stops here on its
        // second dash.
        if (!rest.empty() && !is_blank(rest.front()) && rest.front() != ',') {
            return 0;
        }
    }
    return days;
}

bool rings_on(std::uint8_t days, int weekday) {
    // Masked first, so a stray bit 7 alone still counts as every day.
    return (days & every_day) == 0 || has_day(days, weekday);
}

std::string weekdays_text(std::uint8_t days) {
    days &= every_day;
    if (days == 0 || days == every_day) {
        return {};
    }
    // Runs are found around the week from a day the set lacks, so one that
    // goes over Sunday stays whole; they are then written from Monday's on.
    int gap = 0;
    // Ends before 7, as the full set has already returned.
    while (has_day(days, gap)) {
        ++gap;
    }
    struct run_t {
        int first;
        int length;
    };
    std::array<run_t, 7> runs{};
    std::size_t count = 0;
    for (int step = 1; step <= 7; ++step) {
        const int day = (gap + step) % 7;
        if (!has_day(days, day)) {
            continue;
        }
        // (day + 6) % 7 is the day before without going negative: Monday's 0 gives 6. For Fri-Mon
        // the gap is 1 (Tuesday), and the run starts at 4 and grows to length 4.
        if (has_day(days, (day + 6) % 7) && count > 0) {
            ++runs[count - 1].length;
        } else {
            runs[count++] = {day, 1};
        }
    }
    std::array<std::string, 7> parts;
    std::array<int, 7> starts{};
    for (std::size_t i = 0; i < count; ++i) {
        const run_t run = runs[i];
        starts[i] = run.first;
        if (run.length >= 3) {
            // The last day wraps as well: first 4 and length 4 give (4 + 4 - 1) % 7 = 0,
            // "Fri-Mon".
            parts[i] = std::string(names[static_cast<std::size_t>(run.first)]) + "-" +
                       names[static_cast<std::size_t>((run.first + run.length - 1) % 7)];
            continue;
        }
        for (int k = 0; k < run.length; ++k) {
            if (k > 0) {
                parts[i] += ", ";
            }
            parts[i] += names[static_cast<std::size_t>((run.first + k) % 7)];
        }
    }
    std::string text;
    // Runs were found from the gap on, not from Monday: for Monday and Friday the gap is 1, so
    // Friday's run comes first in the array, and this pass puts "Mon" before "Fri".
    for (int day = 0; day < 7; ++day) {
        for (std::size_t i = 0; i < count; ++i) {
            if (starts[i] == day) {
                text += text.empty() ? "" : ", ";
                text += parts[i];
            }
        }
    }
    return text;
}

std::string clock_time_text(const std::string& clock, std::uint8_t days) {
    const std::string shown_days = weekdays_text(days);
    return "at " + clock + (shown_days.empty() ? "" : " " + shown_days);
}
