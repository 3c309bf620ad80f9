// Records the running timers in their file whenever they change, so the next
// start can bring them back. It listens to running_timers_changed.h; only
// the end of the program calls it, to write what still waits.
//
// A burst of timers that fire together (many due at one start, say) is one
// change to the file, not one per timer: a change is written once the
// expiries already due were delivered (timer_platform_t::after_due_expiries),
// so a crash loses at most the burst in progress, and the GUI thread never
// waits for it.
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

// Writes a change still waiting for its burst to end at once: for the end of
// the program, when no loop will run to write it.
void record_running_timers_now();

// Stops recording and forgets the file; a change still waiting is not
// written.
void stop_recording_running_timers();
