// Keeps the tray tip current: the tip shows the time left of the timer due
// next, so it changes each second while a timer counts. The second's tick
// only exists then; an idle program, or one whose timers are all paused, is
// never woken for it.
#pragma once

class CQuernDlg;

// Keeps the tip of dialog's tray icon current from now on: sets it for the
// timers as they are, after every change to the running timers and each
// second while one counts.
void start_tray_tip_ticker(CQuernDlg& dialog);

// Before the dialog's window goes: ends the tick and the listening.
void stop_tray_tip_ticker();
