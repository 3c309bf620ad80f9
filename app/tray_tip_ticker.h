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
