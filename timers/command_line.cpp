/*
 * Turns command-line words into a command_t and carries it out on the timer table. Parsing touches
 * no timer: it yields a command or an error with its text, and run_command then starts a new
 * timer, acts on a named one or refuses. Each refusal goes through one helper that shows the
 * notice and sets the exit code. The pack and unpack pair carries the raw words as bytes, so they
 * can be parsed after the transfer.
 */
#include "timers/command_line.h"

#include "basics/clock.h"
#include "basics/desktop.h"
#include "basics/text.h"
#include "settings/app_settings.h"
#include "timers/due_time.h"
#include "timers/duration.h"
#include "timers/quick_timer.h"
#include "timers/recent_times.h"
#include "timers/timer_control.h"
#include "timers/timer_names.h"
#include "timers/timer_table.h"
#include "timers/typed_time.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

const char* const usage =
    "Give a duration and a message (4m30s Tea is ready), or /start, /stop, /pause, "
    "/resume or /add and a timer's name (/add Tea 5m).";

// The words from `from` up to (not including) `to`, joined by one blank.
std::string joined(const std::vector<std::string>& words, std::size_t from,
                   std::size_t to = std::string::npos) {
    // With the words /add, Green, tea, 5m, from 1 and to 3 give "Green tea". A start at or past
    // the end gives an empty text, which callers use to detect a missing name or message.
    std::string text;
    for (std::size_t i = from; i < words.size() && i < to; ++i) {
        if (i > from) {
            text += ' ';
        }
        text += words[i];
    }
    return text;
}

command_t error(std::string problem) {
    command_t command;
    command.kind = command_t::kind_t::error;
    command.problem = std::move(problem);
    return command;
}

std::optional<command_t::kind_t> switch_kind(const std::string& word) {
    // Case is ignored but the whole word must match, so "/STOP" is known and "/stopped" is not.
    const std::string lowered = to_lower(word);
    if (lowered == "/start") {
        return command_t::kind_t::start;
    }
    if (lowered == "/stop") {
        return command_t::kind_t::stop;
    }
    if (lowered == "/pause") {
        return command_t::kind_t::pause;
    }
    if (lowered == "/resume") {
        return command_t::kind_t::resume;
    }
    if (lowered == "/add") {
        return command_t::kind_t::add;
    }
    return std::nullopt;
}

// The entries a name picks (timer_names.h) among the stored timers and the
// running temporary ones.
std::vector<std::uint64_t> timers_named(const std::string& name) {
    // The two lists grow together, because names_picked returns positions in names that are then
    // used to index ids.
    std::vector<std::uint64_t> ids;
    std::vector<std::string> names;
    for (const auto& [id, entry] : timers.entries) {
        if (!entry.temporary || entry.running) {
            ids.push_back(id);
            names.push_back(entry.name);
        }
    }
    std::vector<std::uint64_t> named;
    for (const std::size_t i : names_picked(names, name)) {
        named.push_back(ids[i]);
    }
    return named;
}

// The first of the ids whose entry passes the test.
template <typename Test>
std::optional<std::uint64_t> first_where(const std::vector<std::uint64_t>& ids, Test test) {
    for (const std::uint64_t id : ids) {
        if (test(timers.get(id))) {
            return id;
        }
    }
    return std::nullopt;
}

command_result_t refused(std::string problem) {
    // Shown before the text is moved into the result; the other way round the notice could come
    // out empty.
    desktop().show_notice(problem);
    return {command_refused, std::move(problem)};
}

command_result_t new_timer(const command_t& command) {
    const typed_time_t typed = read_typed_time(command.time_text);
    const std::string message = command.message.empty() ? quick_timer_message : command.message;
    TimerEntry entry(quick_timer_name, typed.seconds, message, "", true, false, 0);
    timer_start_t how;
    if (!typed.clock.empty()) {
        // Worked out when the command runs, not when it is parsed, so the due time is based on the
        // current moment. A failure returns before anything is remembered or added to the table.
        const fresh_due_t due = fresh_due_time(typed.clock, 0, current_time());
        if (!due.by_clock) {
            return refused("The time \"" + command.time_text + "\" could not be worked out.");
        }
        entry.clock_text = typed.clock;
        how.fresh_due = due.at;
    } else if (typed.seconds == 0) {
        return refused("\"" + command.time_text + "\" gives no time to count. " + usage);
    }
    // Kept for New timer's drop-down, saved with the next save.
    remember_recent_time(app_settings.recent_times, command.time_text);
    // The table's id for the new entry goes straight to start_timer. For a plain duration, how
    // keeps its defaults and the entry's seconds decide the length.
    start_timer(timers.add(entry), how);
    return {};
}

command_result_t switch_command(const command_t& command) {
    const std::vector<std::uint64_t> named = timers_named(command.name);
    if (named.empty()) {
        return refused("No timer is named " + command.name + ".");
    }
    const auto running = [](const TimerEntry& entry) { return entry.running; };
    switch (command.kind) {
    case command_t::kind_t::start:
        // Several timers may share the name, so the first idle one is started. If all of them run
        // already, nothing happens and the command still counts as done; /stop treats a name with
        // nothing running the same way.
        if (const auto idle = first_where(named, [](const TimerEntry& e) { return !e.running; })) {
            start_timer(*idle);
        }
        return {};
    case command_t::kind_t::stop:
        if (const auto id = first_where(named, running)) {
            stop_timer(*id);
        }
        return {};
    case command_t::kind_t::pause:
    case command_t::kind_t::resume: {
        const bool pause = command.kind == command_t::kind_t::pause;
        // The one the switch changes first, else any that runs.
        auto id = first_where(
            named, [pause](const TimerEntry& e) { return e.running && e.paused != pause; });
        if (!id) {
            id = first_where(named, running);
        }
        const std::string verb = pause ? "paused" : "resumed";
        if (!id) {
            return refused(command.name + " is not running, so it cannot be " + verb + ".");
        }
        // When the fallback above picked a timer already in the wanted state, the result of this
        // call decides between done and refused.
        if (!(pause ? pause_timer(*id) : resume_timer(*id))) {
            return refused(command.name + " could not be " + verb + ".");
        }
        return {};
    }
    case command_t::kind_t::add: {
        // A paused timer qualifies too, as only running is asked for.
        const auto id = first_where(named, running);
        if (!id) {
            return refused(command.name + " is not running, so it cannot be given more time.");
        }
        // Done quietly, as the countdown window's buttons add time: the
        // tip and the menu show the new time left.
        add_time_to_timer(*id, command.seconds);
        return {};
    }
    default:
        return {};
    }
}

// "/add Green tea 1 hour": the name is the first words, the duration the
// fewest last words that are a duration read whole, so a name may hold
// numbers ("Tea 2 5m" adds 5 minutes to "Tea 2").
command_t add_command(const std::vector<std::string>& arguments) {
    const std::string needs = "/add needs the name of a timer and a duration, as in /add Tea 5m.";
    if (arguments.size() < 3) {
        return error(needs);
    }
    // Starts at the last word and moves left, stopping at 2 so that at least one word is left for
    // the name. For "/add Green tea 1 hour", from 4 tries "hour" and from 3 tries "1 hour";
    // accepting the latter leaves words 1 and 2, "Green tea", as the name.
    for (std::size_t from = arguments.size() - 1; from >= 2; --from) {
        const std::string time_text = joined(arguments, from);
        // A clock time names a moment, not an amount that can be added, so it is passed over like
        // text that is not a duration.
        if (is_clock_time(time_text) || !is_whole_typed_time(time_text)) {
            continue;
        }
        const std::uint32_t seconds = read_typed_time(time_text).seconds;
        if (seconds == 0) {
            continue;
        }
        command_t command;
        command.kind = command_t::kind_t::add;
        command.name = joined(arguments, 1, from);
        command.time_text = time_text;
        command.seconds = seconds;
        return command;
    }
    return error("\"" + arguments.back() + "\" is not a duration. " + needs);
}

} // namespace

command_t parse_command_line(const std::vector<std::string>& arguments) {
    command_t command;
    if (arguments.empty()) {
        return command;
    }
    const std::string& first = arguments.front();
    // Only the first word is tested for a slash, so a message may hold words that begin with one.
    if (!first.empty() && first.front() == '/') {
        const auto kind = switch_kind(first);
        if (!kind) {
            return error("Unknown switch " + first + ". " + usage);
        }
        if (*kind == command_t::kind_t::add) {
            // Gets the whole list, switch included, which is why its name starts at index 1.
            return add_command(arguments);
        }
        command.kind = *kind;
        command.name = joined(arguments, 1);
        if (command.name.empty()) {
            return error(to_lower(first) + " needs the name of a timer, as in " + to_lower(first) +
                         " Tea.");
        }
        return command;
    }

    // A shell splits "at 14:30" and "2:30 PM" into words: "at" takes the word
    // after it, and an am or pm word after a time belongs to it.
    std::size_t next = 1;
    command.time_text = first;
    if (to_lower(first) == "at" && arguments.size() > 1) {
        command.time_text += " " + arguments[1];
        next = 2;
    }
    if (next < arguments.size()) {
        const std::string with_half = command.time_text + " " + arguments[next];
        const std::string half = to_lower(arguments[next]);
        // The joined text must be a clock time, otherwise the word stays in the message. "2:30 PM
        // Tea" gives the time "2:30 PM", next 2 and the message "Tea".
        if ((half == "am" || half == "pm") && is_clock_time(with_half)) {
            command.time_text = with_half;
            ++next;
        }
    }
    const typed_time_t typed = read_typed_time(command.time_text);
    // Comes before the whole-text check so that a text giving no time gets the more fitting
    // message.
    if (typed.clock.empty() && typed.seconds == 0) {
        return error("\"" + command.time_text + "\" gives no time to count. " + usage);
    }
    // Read only whole: a time the rules read a part of ("-1s", "1e9h") would
    // start a timer of a time nobody typed, with no question asked.
    if (!is_whole_typed_time(command.time_text)) {
        return error("\"" + command.time_text + "\" is not a duration or a clock time. " + usage);
    }
    command.kind = command_t::kind_t::new_timer;
    command.message = joined(arguments, next);
    return command;
}

command_result_t run_command(const command_t& command) {
    switch (command.kind) {
    case command_t::kind_t::none:
        return {};
    case command_t::kind_t::error:
        return refused(command.problem);
    case command_t::kind_t::new_timer:
        return new_timer(command);
    // The remaining kinds all act on a timer picked by name.
    default:
        return switch_command(command);
    }
}

std::string pack_arguments(const std::vector<std::string>& arguments) {
    // The words 5m and Tea become 7 bytes, each word with its closing zero. An empty word is a
    // lone zero byte, so it survives the trip, and an empty list gives no bytes.
    std::string bytes;
    for (const std::string& argument : arguments) {
        bytes += argument;
        bytes += '\0';
    }
    return bytes;
}

std::optional<std::vector<std::string>> unpack_arguments(std::string_view bytes) {
    // The closing zero is what lets the loop below finish properly: find then always succeeds.
    // Without it, end would be npos, end + 1 would wrap to 0 and no bytes would be removed.
    if (bytes.size() > most_packed_bytes || (!bytes.empty() && bytes.back() != '\0')) {
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    while (!bytes.empty()) {
        // Tested before adding, so a list of exactly most_arguments words is still accepted.
        if (arguments.size() == most_arguments) {
            return std::nullopt;
        }
        const std::size_t end = bytes.find('\0');
        arguments.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    return arguments;
}
