// Keeps the tray tip and the icon's face current: both show the time left of
// the timer due next, so they change while a timer counts (the tip each
// second), and the tip shows the stopwatch, which changes while it counts.
// The second's tick only exists then; an idle program, or one whose timers
// and stopwatch are all paused, is never woken for it.
#pragma once

class CQuernDlg;

// Keeps the tip of dialog's tray icon current from now on: sets it for the
// timers as they are, after every change to the running timers and each
// second while one counts.
void start_tray_tip_ticker(CQuernDlg& dialog);

// Before the dialog's window goes: ends the tick and the listening.
void stop_tray_tip_ticker();

// Whether the tip's second tick runs now (a timer counts).
bool tray_tip_ticking();

// Told after the tip on each of its ticks (nullptr: nobody): another view
// of the time left follows the tip's second instead of waking the program
// for one of its own.
void follow_tray_tip_ticks(void (*follower)());
