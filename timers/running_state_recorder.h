// Records the running timers in their file whenever they change, so the next
// start can bring them back. It listens to running_timers_changed.h; nothing
// calls it.
#pragma once

#include <optional>
#include <string>

// Records into path from now on, at once and after every change. file_text is
// what the file holds (a missing file counts as one with no timers), nothing
// when that is unknown: a text the file already holds is not written again.
void start_recording_running_timers(const std::string& path, std::optional<std::string> file_text);

// Stops recording and forgets the file.
void stop_recording_running_timers();
