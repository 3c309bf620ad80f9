// The last save before the program ends. Ended by the user's Exit, a save
// that fails asks what to do, and nothing ends while timers would be lost
// unless the user says so. Ended with nobody to ask (the installer, the
// update, Windows shutting down), nothing is shown: what cannot be saved goes
// to a copy beside the file instead.
#pragma once

#include <string>

// Menu Exit: reads in the file's changes, then saves. When the save fails
// while the program holds something the file lacks, a Retry / Cancel box
// names the file and the timers that would be lost; Retry saves again,
// Cancel keeps the program running with all its timers. True when the
// program may end now.
bool save_for_exit();

// Every end of the program, however it came: reads in the file's changes,
// saves, and when that fails while something would be lost, writes the whole
// file as the save would have left it to AppSettings::unsaved_copy_path. Shows
// nothing. After an Exit that saved, with nothing changed since, it does
// nothing.
void save_at_end();

// The stored timers the file does not hold, by name, for telling the user
// what ending now would lose: at most a few names, then how many more.
// Empty when every stored timer is in the file.
std::string timers_not_in_file();
