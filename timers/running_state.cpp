#include "timers/running_state.h"

#include "basics/whole_file.h"
#include "identity/identity.h"
#include "timers/running_state_match.h"
#include "timers/running_state_recorder.h"
#include "timers/running_state_text.h"
#include "timers/timer_control.h"
#include "timers/timer_table.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace {

// Far more than any number of timers a user keeps running; a bigger file is
// not ours, and reading it would hold up the start.
constexpr std::size_t largest_file = 1024 * 1024;

} // namespace

std::string running_state_path(const std::string& ini_path) {
    const std::size_t slash = ini_path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : ini_path.substr(0, slash + 1);
    return folder + AppName + ".running";
}

void start_running_state(const std::string& path) {
    std::string text;
    const whole_file_read read = read_whole_file(path, largest_file, text);
    std::optional<std::string> file_text;
    if (read == whole_file_read::missing) {
        file_text = running_state_text({});
    }
    if (read == whole_file_read::read) {
        file_text = text;
        if (const auto records = parse_running_state(text)) {
            const auto ids = match_records(timers, *records);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                timer_start_t back;
                back.recorded_due = (*records)[i].due;
                back.show_notice = false;
                start_timer(ids[i], back);
            }
        }
    }
    // Recording starts only now: the timers coming back one by one are no
    // changes to write down each time.
    start_recording_running_timers(path, std::move(file_text));
}

void stop_running_state() {
    stop_recording_running_timers();
}
