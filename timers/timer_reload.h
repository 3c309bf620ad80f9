// Rebuilding the timer table from the stored timer lists.
#pragma once

// Rebuilds the table from the stored timer lists: loads the settings, keeps
// running entries as temporary ones and replaces every idle entry with one
// per stored timer.
void reload_timers();
