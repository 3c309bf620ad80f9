// Rebuilding the timer table from the stored timer lists, and writing the
// lists back without losing what the user changed in the file meanwhile.
#pragma once

// Rebuilds the table from the stored timer lists: loads the settings and
// makes one idle entry per stored timer. A running stored timer whose entry
// the file still holds unchanged stays that one entry, running; other
// running entries stay as temporary ones.
void reload_timers();

// Reloads, as reload_timers does, when the file holds anything else than
// what the program last read or wrote (its own writes do not count). Called
// before every save (the quick timer's and the exit save), so a save never
// puts back what it has not read, and when the file has changed on disk.
// True when it reloaded.
bool reload_timers_if_changed();

// Writes the stored timer lists to the file. When the file cannot be
// written, the user is told in a box naming the file; the timers stay in
// memory and the next save tries again. False when the save failed.
bool save_timers();
