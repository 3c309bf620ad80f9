#include "timers/running_state.h"

#include "basics/byte_file.h"
#include "basics/clock.h"
#include "basics/text_file.h"
#include "basics/whole_file.h"
#include "identity/identity.h"
#include "timers/running_state_match.h"
#include "timers/running_state_recorder.h"
#include "timers/running_state_text.h"
#include "timers/stopwatch.h"
#include "timers/timer_control.h"
#include "timers/timer_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Far more than any number of timers a user keeps running; a bigger file is
// not ours, and reading it would hold up the start.
constexpr std::size_t largest_file = 1024 * 1024;
// How long a file held by another program is waited for: a reader's hold
// lasts milliseconds, and the icon waits meanwhile.
constexpr int read_tries = 10;
constexpr std::uint32_t read_retry_ms = 50;

} // namespace

std::string running_state_path(const std::string& ini_path) {
    const std::size_t slash = ini_path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : ini_path.substr(0, slash + 1);
    return folder + AppName + ".running";
}

std::string start_running_state(const std::string& path) {
    std::string text;
    whole_file_read read = read_whole_file(path, largest_file, text);
    // A virus scanner or a backup may hold the file to itself for a moment.
    // A folder of that name does not go away by waiting.
    const bool folder =
        read == whole_file_read::unreadable && kind_of_path(path) == path_kind::folder;
    for (int tries = 1; read == whole_file_read::unreadable && !folder && tries < read_tries;
         ++tries) {
        wait_ms(read_retry_ms);
        read = read_whole_file(path, largest_file, text);
    }
    if (read == whole_file_read::unreadable) {
        // Writing now would replace the timers it may hold with this run's.
        const std::string name = AppName + ".running";
        return folder ? name + " is a folder, so running timers are not kept across a restart. "
                               "Remove or rename the folder to have them kept."
                      : name + " could not be read, so the timers running at the last exit are "
                               "not back. It is left as it is and read again at the next start.";
    }
    std::optional<std::string> file_bytes;
    bool byte_order_mark = false;
    if (read == whole_file_read::missing) {
        file_bytes = running_state_text({});
    }
    if (read == whole_file_read::read) {
        // A file in the legacy code page differs from any text written now,
        // so it is written again at once, in UTF-8.
        const file_text_t file = text_of_file(text);
        byte_order_mark = file.byte_order_mark;
        file_bytes = text;
        if (const auto state = parse_running_state_file(file.text)) {
            const std::vector<recorded_timer>& records = state->timers;
            const auto ids = match_records(timers, records);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                const recorded_timer& record = records[i];
                // A paused one runs again but does not count until the user
                // resumes it.
                timer_start_t back;
                back.recorded_due = record.due;
                back.paused_left_ms = record.paused_left_ms;
                back.snoozed = record.snoozed;
                // A step of a chain carries the chain on; one already due
                // hands over as soon as the message loop runs.
                const chain_place_t place{record.chain, record.chain_counts};
                if (!record.chain.empty()) {
                    back.chain = &place;
                }
                back.show_notice = false;
                start_timer(ids[i], back);
            }
            // It counts on from where it started, the time the program was
            // not running included, as a stopwatch left on a table would.
            if (state->stopwatch) {
                restore_stopwatch(*state->stopwatch);
            }
        }
    }
    // Recording starts only now: the timers coming back one by one are no
    // changes to write down each time.
    start_recording_running_timers(path, std::move(file_bytes), byte_order_mark);
    return {};
}

void stop_running_state() {
    stop_recording_running_timers();
}
