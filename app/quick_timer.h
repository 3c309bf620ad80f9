// The new-timer flow behind a left click on the tray icon and the tray
// menu's "New timer".
#pragma once

// Asks for a quick timer in the "New timer" dialog, confirms it, starts it
// and stores it when asked to.
void run_quick_timer();
