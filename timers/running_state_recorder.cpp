#include "timers/running_state_recorder.h"

#include "basics/text_file.h"
#include "basics/whole_file.h"
#include "settings/app_settings.h"
#include "timers/running_state_match.h"
#include "timers/running_state_text.h"
#include "timers/running_timers_changed.h"
#include "timers/stopwatch.h"
#include "timers/timer_platform.h"
#include "timers/timer_table.h"

#include <utility>

namespace {

std::string state_path;
// What the file holds as far as this run knows: what it read at start or
// last wrote. Nothing when a write failed, so the next change writes again.
std::optional<std::string> recorded_text;
// A change waits for the end of its burst to be written.
bool change_waiting = false;
bool keep_byte_order_mark = false;

void write_running_timers() {
    // Unchanged text is not written again: every start would otherwise
    // replace the file, flush included, before the icon shows.
    std::string text = file_bytes_of(
        running_state_text(running_records(timers, app_settings), current_stopwatch()),
        keep_byte_order_mark);
    if (text == recorded_text) {
        return;
    }
    // A failed write keeps the previous file; like the settings, nothing is
    // reported.
    if (replace_whole_file(state_path, text)) {
        recorded_text = std::move(text);
    } else {
        recorded_text.reset();
    }
}

void write_waiting_change() {
    if (std::exchange(change_waiting, false)) {
        write_running_timers();
    }
}

// Every write is flushed to the disk, which takes tens of milliseconds under
// load: written once per timer, a burst of thousands would keep the disk
// busy for most of a minute.
void on_running_timers_changed() {
    if (change_waiting) {
        return;
    }
    change_waiting = true;
    timer_platform().after_due_expiries(&write_waiting_change);
}

} // namespace

void start_recording_running_timers(const std::string& path, std::optional<std::string> file_bytes,
                                    bool byte_order_mark) {
    state_path = path;
    recorded_text = std::move(file_bytes);
    keep_byte_order_mark = byte_order_mark;
    change_waiting = false;
    add_running_timers_listener(&on_running_timers_changed);
    write_running_timers();
}

void record_running_timers_now() {
    write_waiting_change();
}

void stop_recording_running_timers() {
    remove_running_timers_listener(&on_running_timers_changed);
    state_path.clear();
    recorded_text.reset();
    change_waiting = false;
    keep_byte_order_mark = false;
}
