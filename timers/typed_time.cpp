#include "timers/typed_time.h"

#include "basics/text.h"
#include "basics/time_zone.h"
#include "timers/duration.h"
#include "timers/weekdays.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace {

// "at" in any case at the start, and the blanks after it. A text that is
// only "at", or "at" glued to a letter, keeps it.
std::string_view without_at(std::string_view text) {
    if (text.size() > 2 && (text[0] == 'a' || text[0] == 'A') &&
        (text[1] == 't' || text[1] == 'T') && (is_blank(text[2]) || is_decimal_digit(text[2]))) {
        return trim_blanks(text.substr(2));
    }
    return text;
}

struct clock_time_t {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Exactly two digits at the front, taken off.
bool take_two_digits(std::string_view& text, int& value) {
    if (text.size() < 2 || !is_decimal_digit(text[0]) || !is_decimal_digit(text[1])) {
        return false;
    }
    value = (text[0] - '0') * 10 + (text[1] - '0');
    text.remove_prefix(2);
    return true;
}

// The clock part without "at" and outer blanks. 24-hour times need two
// digits for the hour and the minutes: "1:30" has always meant 130 seconds
// to the duration rules, and a stored or typed duration must not turn into
// a clock time. The 12-hour form is told apart by its am or pm, and a
// one-digit hour after "at" ("at 9:30") can only be a clock time.
std::optional<clock_time_t> read_clock(std::string_view text, bool after_at = false) {
    std::size_t hour_digits = 0;
    while (hour_digits < text.size() && hour_digits < 3 && is_decimal_digit(text[hour_digits])) {
        ++hour_digits;
    }
    if (hour_digits == 0 || hour_digits > 2) {
        return std::nullopt;
    }
    clock_time_t clock;
    for (std::size_t i = 0; i < hour_digits; ++i) {
        clock.hour = clock.hour * 10 + (text[i] - '0');
    }
    text.remove_prefix(hour_digits);
    bool has_minutes = false;
    if (!text.empty() && text.front() == ':') {
        text.remove_prefix(1);
        if (!take_two_digits(text, clock.minute) || clock.minute > 59) {
            return std::nullopt;
        }
        has_minutes = true;
        if (!text.empty() && text.front() == ':') {
            text.remove_prefix(1);
            if (!take_two_digits(text, clock.second) || clock.second > 59) {
                return std::nullopt;
            }
        }
    }
    text = trim_blanks(text);
    if (text.empty()) {
        if (!has_minutes || (hour_digits != 2 && !after_at) || clock.hour > 23) {
            return std::nullopt;
        }
        return clock;
    }
    const std::string suffix = to_lower(std::string(text));
    if ((suffix != "am" && suffix != "pm") || clock.hour < 1 || clock.hour > 12) {
        return std::nullopt;
    }
    // 12am is midnight and 12pm noon.
    clock.hour %= 12;
    if (suffix == "pm") {
        clock.hour += 12;
    }
    return clock;
}

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The words people write for the units, each read as its first letter.
constexpr std::array<std::string_view, 18> unit_words{
    "s",       "sec", "secs", "second", "seconds", "m",     "min", "mins", "minute",
    "minutes", "h",   "hr",   "hrs",    "hour",    "hours", "d",   "day",  "days",
};

// The letters at the front of text, taken off when they are a unit letter
// or word in any case: its seconds; 0, and nothing taken, for other letters.
std::uint32_t take_unit(std::string_view& text) {
    std::size_t length = 0;
    while (length < text.size() && is_letter(text[length])) {
        ++length;
    }
    const std::string word = to_lower(std::string(text.substr(0, length)));
    for (const std::string_view unit : unit_words) {
        if (word == unit) {
            text.remove_prefix(length);
            return duration_unit_seconds(word.front());
        }
    }
    return 0;
}

// Groups of digits with an optional decimal part and a unit letter or word
// (blanks may stand between them: "1.5 hours"), at least one with the
// point, summed exactly to the billionth of a second and rounded.
// Nothing for any other text, and for a total past what a duration holds.
std::optional<std::uint32_t> read_decimal_duration(std::string_view text) {
    constexpr std::uint64_t billion = 1'000'000'000;
    constexpr std::uint64_t most = std::uint64_t{std::numeric_limits<std::uint32_t>::max()};
    std::uint64_t total = 0;
    bool any_point = false;
    text = trim_blanks(text);
    if (text.empty()) {
        return std::nullopt;
    }
    while (!text.empty()) {
        std::uint64_t whole = 0;
        std::size_t digits = 0;
        while (!text.empty() && is_decimal_digit(text.front())) {
            whole = whole * 10 + static_cast<std::uint64_t>(text.front() - '0');
            text.remove_prefix(1);
            if (++digits > 10) {
                return std::nullopt;
            }
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // The fraction in billionths; digits past the ninth are too small
        // to move a rounding to whole seconds.
        std::uint64_t fraction = 0;
        if (!text.empty() && text.front() == '.') {
            text.remove_prefix(1);
            any_point = true;
            std::uint64_t scale = billion / 10;
            std::size_t fraction_digits = 0;
            while (!text.empty() && is_decimal_digit(text.front())) {
                fraction += static_cast<std::uint64_t>(text.front() - '0') * scale;
                scale /= 10;
                text.remove_prefix(1);
                ++fraction_digits;
            }
            if (fraction_digits == 0) {
                return std::nullopt;
            }
        }
        text = trim_blanks(text);
        const std::uint64_t unit = take_unit(text);
        if (unit == 0) {
            return std::nullopt;
        }
        if (whole > most) {
            return std::nullopt;
        }
        total += whole * unit * billion + fraction * unit;
        if (total / billion > most) {
            return std::nullopt;
        }
        text = trim_blanks(text);
    }
    if (!any_point) {
        return std::nullopt;
    }
    const std::uint64_t seconds = (total + billion / 2) / billion;
    if (seconds > most) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(seconds);
}

// The shortest text in the stored timers' notation: 5400 is "1h30m".
std::string compact_duration(std::uint32_t seconds) {
    if (seconds == 0) {
        return "0s";
    }
    std::string text;
    for (const duration_unit_t& unit : duration_units) {
        if (seconds >= unit.seconds) {
            text += std::to_string(seconds / unit.seconds);
            text += unit.letter;
            seconds %= unit.seconds;
        }
    }
    return text;
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
std::int64_t days_from_civil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

// The local clock's reading as if it were seconds since 1970 in UTC.
std::int64_t local_seconds(const local_time_t& local) {
    return days_from_civil(local.year, local.month, local.day) * 86400 + local.hour * 3600 +
           local.minute * 60 + local.second;
}

// How far the local clock is ahead of UTC at the moment.
std::optional<std::int64_t> offset_at(std::int64_t moment) {
    local_time_t local;
    if (!time_zone().local_time(moment, local)) {
        return std::nullopt;
    }
    return local_seconds(local) - moment;
}

bool shows(std::int64_t moment, std::int64_t wanted_local) {
    local_time_t local;
    return time_zone().local_time(moment, local) && local_seconds(local) == wanted_local;
}

} // namespace

typed_time_t read_typed_time(const std::string& text) {
    typed_time_t typed;
    const std::string_view trimmed = trim_blanks(text);
    const std::string_view clock_part = without_at(trimmed);
    const bool after_at = clock_part.size() != trimmed.size();
    if (read_clock(clock_part)) {
        typed.clock = std::string(clock_part);
        return typed;
    }
    if (after_at && read_clock(clock_part, true)) {
        // Kept in the form that reads as a clock time without the "at".
        typed.clock = std::string("0").append(clock_part);
        return typed;
    }
    if (const auto decimal = read_decimal_duration(text)) {
        typed.seconds = *decimal;
        typed.stored_text = compact_duration(*decimal);
        return typed;
    }
    typed.seconds = parse_duration(text);
    typed.stored_text = text;
    return typed;
}

bool is_whole_typed_time(const std::string& text) {
    if (!read_typed_time(text).clock.empty() || read_decimal_duration(text)) {
        return true;
    }
    // What the duration rules read, each part as they read it, summed
    // without their wrap past the largest duration.
    constexpr std::uint64_t most = std::uint64_t{std::numeric_limits<std::uint32_t>::max()};
    std::uint64_t total = 0;
    std::uint64_t pending = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const char c = rest.front();
        if (is_decimal_digit(c)) {
            pending = pending * 10 + static_cast<std::uint64_t>(c - '0');
            if (pending > most) {
                return false;
            }
            rest.remove_prefix(1);
        } else if (is_blank(c) || c == ',' || c == ':') {
            rest.remove_prefix(1);
        } else if (const std::uint32_t unit = take_unit(rest)) {
            total += pending * unit;
            pending = 0;
            if (total > most) {
                return false;
            }
        } else {
            return false;
        }
    }
    return total + pending <= most;
}

bool is_clock_time(const std::string& text) {
    return read_clock(without_at(trim_blanks(text))).has_value();
}

std::optional<std::int64_t> local_reading(std::int64_t moment) {
    local_time_t local;
    if (!time_zone().local_time(moment, local)) {
        return std::nullopt;
    }
    return local_seconds(local);
}

std::optional<std::int64_t> moment_showing(std::int64_t wanted_local, std::int64_t after) {
    // The offsets a day either side are those before and after any change
    // that day; each gives the moment the clock shows the time under it.
    const auto before = offset_at(wanted_local - 86400);
    const auto after_change = offset_at(wanted_local + 86400);
    if (!before || !after_change) {
        return std::nullopt;
    }
    const std::int64_t under_before = wanted_local - *before;
    const std::int64_t under_after = wanted_local - *after_change;
    std::optional<std::int64_t> best;
    for (const std::int64_t moment : {under_before, under_after}) {
        if (moment > after && shows(moment, wanted_local) && (!best || moment < *best)) {
            best = moment;
        }
    }
    if (best) {
        return best;
    }
    // The clock skipped the time: under the old offset it is the moment
    // that many seconds after the jump.
    if (!shows(under_before, wanted_local) && !shows(under_after, wanted_local) &&
        under_before > after) {
        return under_before;
    }
    return std::nullopt;
}

int weekday_of_local(std::int64_t local) {
    std::int64_t day = local / 86400 - (local % 86400 < 0 ? 1 : 0);
    // 1970-01-01 was a Thursday, three days after a Monday.
    return static_cast<int>(((day + 3) % 7 + 7) % 7);
}

std::optional<std::int64_t> next_clock_time(const std::string& clock, std::int64_t now,
                                            std::uint8_t days) {
    const auto wanted = read_clock(without_at(trim_blanks(clock)));
    local_time_t today;
    if (!wanted || !time_zone().local_time(now, today)) {
        return std::nullopt;
    }
    const std::int64_t time_of_day = wanted->hour * 3600 + wanted->minute * 60 + wanted->second;
    const std::int64_t first_day = days_from_civil(today.year, today.month, today.day);
    // A week ahead for the days chosen, and a day more for a zone whose
    // clock went back past midnight.
    for (std::int64_t day = first_day; day <= first_day + 8; ++day) {
        const std::int64_t wanted_local = day * 86400 + time_of_day;
        if (!rings_on(days, weekday_of_local(wanted_local))) {
            continue;
        }
        if (const auto moment = moment_showing(wanted_local, now)) {
            return moment;
        }
        // A day out of the zone's range ends the search.
        if (!local_reading(wanted_local - 86400) || !local_reading(wanted_local + 86400)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
