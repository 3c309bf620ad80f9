// Records the running timers in their file whenever they change, so the next
// start can bring them back. It listens to running_timers_changed.h; nothing
// calls it.
#pragma once

#include <optional>
#include <string>

// Records into path from now on, at once and after every change. file_bytes
// is what the file holds (a missing file counts as one with no timers),
// nothing when that is unknown: bytes the file already holds are not written
// again. With byte_order_mark the file is written with the UTF-8 mark it
// started with.
void start_recording_running_timers(const std::string& path, std::optional<std::string> file_bytes,
                                    bool byte_order_mark = false);

// Stops recording and forgets the file.
void stop_recording_running_timers();
