// The running timers outlive the program: while it runs they are recorded in
// a small file beside the settings file ("Clockmonger.running"), and the
// next start brings them back with their original due times. The settings
// file itself is never touched. The file's form is running_state_text.h,
// which record is which entry running_state_match.h, the recording
// running_state_recorder.h; this is the start that ties them together.
#pragma once

#include <string>

// The state file beside the settings file at ini_path.
std::string running_state_path(const std::string& ini_path);

// At start, after the stored timers were rebuilt: brings back what the file
// at path holds, each timer running towards its recorded due time (started
// without a notice), a paused one paused with the time left it kept, a
// step of a chain carrying the chain's place on, and the stopwatch as it
// was recorded, then records into path from now on. A missing or damaged
// file brings back nothing.
//
// A file that is there but cannot be read (another program holding it to
// itself for longer than a moment, say, or a folder of that name) may still
// hold the timers of the last run: nothing is brought back, the file is
// left as it is for the whole run, and the next start reads it again.
// Returns what the user should be told then, once the tray icon shows;
// empty when there is nothing to tell.
std::string start_running_state(const std::string& path);

// Stops recording (tests).
void stop_running_state();
