// The one way the stored timer lists change and are saved: New timer's
// "Save this timer", the Timers window's adds, edits, deletes and moves, and
// the save at the program's end all come here. Each reads in what changed in
// the file first (a hand edit made meanwhile is kept, and a save never puts
// back what it has not read), applies its change to the lists, saves them
// and, once saved, rebuilds the timer table from them.
#pragma once

#include <functional>

enum class stored_edit_result {
    done,
    // Nothing to do (the first timer moved up, say); nothing was written.
    unchanged,
    // The timer shown is no longer in the file; nothing was changed and the
    // user was told the list was refreshed.
    gone,
    // The save failed; what the change asked for on a failed save was done.
    save_failed,
};

// What a change leaves when its save fails.
enum class unsaved_change {
    // The lists go back to what they held before the change, so what a
    // window shows is what the file holds (the Timers window). The user is
    // told as save_timers tells.
    put_back,
    // The change stays in memory and the next save writes it (New timer).
    // The user is told as save_timers tells.
    kept,
    // Kept, and nothing is shown: the caller asks what to do (Exit's Retry
    // and Cancel) or writes the unsaved copy.
    kept_untold,
};

struct stored_timers_change {
    // Alters the stored timer lists of app_settings, after the file's
    // changes were read in; gives done when it changed them. Any other
    // result is handed back as it is, with nothing saved. Empty: saves what
    // the settings hold.
    std::function<stored_edit_result()> apply;
    unsaved_change if_unsaved = unsaved_change::put_back;
    // After a save, rebuild the table from the lists (reload_timers), as a
    // change to timers the table already holds needs. A change that made
    // its own entry (New timer) or ends the program skips it.
    bool rebuild_table = true;
};

// Reads in the file's changes (reload_timers_if_changed), applies the
// change, saves, and on a failed save does what the change asks for.
stored_edit_result change_stored_timers(const stored_timers_change& change);

// Writes the stored timer lists to the file. When the file cannot be
// written, the user is told in a box naming the file; the timers stay in
// memory and the next save tries again. False when the save failed.
bool save_timers();
