// What Clockmonger.exe is told on its command line, worked out apart from
// Windows so it can be checked natively. The running program runs the
// command (the one started with it, or the one a later start hands over),
// so a command always acts on the timers of the copy that owns the file.
//
//   Clockmonger.exe DURATION [MESSAGE...]   a new timer, started at once
//   Clockmonger.exe /start NAME             start the stored timer NAME
//   Clockmonger.exe /stop NAME              stop it
//   Clockmonger.exe /pause NAME             pause it while it runs
//   Clockmonger.exe /resume NAME            let a paused one count on
//   Clockmonger.exe /add NAME DURATION      give a running one more time
//
// DURATION is what New timer takes (4m30s, 1.5h, 14:30, at 2:30 PM); /add
// takes a duration only, read whole, as the last words of the line. A
// command line can start no program: a new timer has none, and /start only
// starts the timers the user stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The process's exit code for a command that was done, and for one that
// could not be (nothing changed; the user was told why).
inline constexpr int command_done = 0;
inline constexpr int command_refused = 2;
// A later start could not hand its command to the running copy.
inline constexpr int command_unreachable = 1;

struct command_t {
    enum class kind_t { none, new_timer, start, stop, pause, resume, add, error };
    kind_t kind = kind_t::none;
    // A new timer: the duration or clock time as typed (the words a shell
    // split it into joined again) and its message, empty for the default.
    // /add: the duration as typed.
    std::string time_text;
    std::string message;
    // A switch: the timer's name, its words joined by one blank.
    std::string name;
    // /add: the seconds the duration gives.
    std::uint32_t seconds = 0;
    // An error: what to tell the user.
    std::string problem;

    bool operator==(const command_t&) const = default;
};

// The arguments after the program's name. No arguments: kind_t::none, and
// the program starts with no command to run.
command_t parse_command_line(const std::vector<std::string>& arguments);

struct command_result_t {
    int exit_code = command_done;
    // Told to the user as a notice when the command could not be done.
    std::string problem;
};

// Runs the command against the timer table on the GUI thread; the problem,
// if any, is also shown with desktop().show_notice.
command_result_t run_command(const command_t& command);

// The arguments as a later start hands them to the running copy: each one
// followed by a zero byte (an argument never holds one).
std::string pack_arguments(const std::vector<std::string>& arguments);
// The arguments back; nothing for bytes that are not such a list, larger
// than a Windows command line can be, or of more words than one can hold.
std::optional<std::vector<std::string>> unpack_arguments(std::string_view bytes);
inline constexpr std::size_t most_packed_bytes = 65536;
inline constexpr std::size_t most_arguments = 16384;
