// The application's own settings: the update option and the stored timers,
// kept in "./Clockmonger.ini". The four timer lists are parallel: element i of
// each describes the same stored timer, and timer_names decides how many there
// are. A stored timer's options beyond those four (a clock time, repeating,
// a sound) are keys of their own that a file holds only for the timers that
// use them, so a file that uses none keeps exactly the four lists.
#pragma once

#include "settings/cfg_base.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class AppSettings : public cfg_base_t {
  public:
    AppSettings();

    bool check_for_updates_at_startup = true;
    std::vector<std::string> timer_names;
    std::vector<std::string> timer_times;
    std::vector<std::string> timer_msgs;
    std::vector<std::string> timer_programs;
    // By stored timer index, present only for the timers that have them:
    // TimerAt<n>, a clock time such as "14:30" or "2:30pm" that the timer
    // runs to (its TimerTime is then not used); TimerRepeat<n>, "yes" to
    // start it again as it fires; TimerSound<n>, a .wav file played as it
    // fires; TimerSoundLoop<n>, "yes" to play it until the box is closed;
    // TimerWake<n>, "yes" to wake the computer from sleep to ring;
    // TimerKeepAwake<n>, "yes" to keep it from sleeping while the timer
    // counts; TimerDays<n>, the weekdays a clock time may ring on, such as
    // "Mon-Fri" (timers/weekdays.h); TimerThen<n>, the name of the stored
    // timer that starts as this one runs out, or several separated by
    // commas taken in turn; TimerRounds<n>, how many times this one runs
    // out before the chain it is in ends (empty or 0: no bound);
    // TimerWarn<n>, a duration: that long before the end a balloon warns.
    // The yes-or-no options read as is_yes_1_or_true (basics/text.h) says.
    std::map<std::size_t, std::string> timer_clocks;
    std::map<std::size_t, std::string> timer_repeats;
    std::map<std::size_t, std::string> timer_sounds;
    std::map<std::size_t, std::string> timer_sound_loops;
    std::map<std::size_t, std::string> timer_wakes;
    std::map<std::size_t, std::string> timer_keep_awakes;
    std::map<std::size_t, std::string> timer_days;
    std::map<std::size_t, std::string> timer_thens;
    std::map<std::size_t, std::string> timer_rounds;
    std::map<std::size_t, std::string> timer_warns;
    // NewTimerHotkey, such as "Ctrl+Alt+T": the key that opens New timer
    // from anywhere. Absent or empty: none.
    std::optional<std::string> new_timer_hotkey;
    // SnoozeTime, duration text such as "10m": how long the Snooze button of
    // a timer's box puts the timer off. Read only, never written; absent:
    // five minutes.
    std::optional<std::string> snooze_time;
    // RecentTime1, RecentTime2, ...: the latest texts typed for "how long"
    // that started a timer, newest first, for New timer's drop-down.
    std::vector<std::string> recent_times;
    // IconShowsTimeLeft: "false" or "0" keeps the tray icon plain while
    // timers run. Absent: the icon shows the time left.
    std::optional<std::string> icon_shows_time_left;
    // KeepAwake: "yes" keeps the computer from sleeping while any timer
    // counts, quick ones included. Absent: only timers that ask for it.
    std::optional<std::string> keep_awake;
    // WarnBefore, a duration: the warning of every timer without its own
    // TimerWarn, quick timers included. Absent or empty: none.
    std::optional<std::string> warn_before;
    // CountdownWindow, "yes" while the countdown window is shown, and
    // CountdownWindowPos, "<x>,<y>" its top left corner in screen pixels.
    // Written only once the user has opened the window.
    std::optional<std::string> countdown_window;
    std::optional<std::string> countdown_window_pos;

    // Whether the tray icon shows the time left, as IconShowsTimeLeft reads.
    bool icon_shows_time_left_on() const;

    // Loads the file, then fits the lists, so every consumer can read element
    // i of each list for every i below the number of names.
    bool load();

    // False when the file could not be written; see failed_save_path.
    bool save();
    // Pads the other three lists with empty texts, or cuts them, to the
    // length of timer_names, and drops the options of timers past its end.
    void fit_timer_lists();

    // Whether the settings hold anything else than what this object last
    // read from the file or wrote to it (before either: anything but the
    // defaults). A load that finds no file does not count as a read: the
    // settings it leaves alone are still unsaved. False means a save that
    // cannot happen loses nothing. The recent times do not count: they are
    // saved with everything else, but for them alone a failed save neither
    // asks the user nor leaves a copy.
    bool has_unsaved_changes() const;

    // Where text_as_saved goes when the program ends without being able to save:
    // beside the file, under its name with ".unsaved" added.
    std::string unsaved_copy_path() const;
    // Replaces the copy whole with text_as_saved; false when it could not.
    bool write_unsaved_copy() const;

    // The maps of the stored timers' options above, each keyed by the
    // timer's index: they shift, shrink and swap with the lists.
    std::vector<std::map<std::size_t, std::string>*> timer_options();

  private:
    std::uint64_t fingerprint() const;

    std::uint64_t synced = 0;
};

// The option of stored timer i in one of the maps above; empty when absent.
const std::string& timer_option(const std::map<std::size_t, std::string>& options, std::size_t i);

extern AppSettings app_settings;
