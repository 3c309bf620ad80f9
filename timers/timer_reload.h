// Rebuilding the timer table from the stored timer lists. Changing and
// saving the lists is stored_timer_change.h, which reads the file's changes
// in with reload_timers_if_changed first.
#pragma once

// Rebuilds the table from the stored timer lists: loads the settings and
// makes one idle entry per stored timer. A running stored timer whose entry
// the file still holds unchanged stays that one entry, running; other
// running entries stay as temporary ones.
void reload_timers();

// Reloads, as reload_timers does, when the file holds anything else than
// what the program last read or wrote (its own writes do not count). Called
// before every save (change_stored_timers), so a save never puts back what
// it has not read, and when the file has changed on disk.
// True when it reloaded.
bool reload_timers_if_changed();
