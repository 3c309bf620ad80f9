// The new-timer flow behind a left click on the tray icon and the tray
// menu's "New timer".
#pragma once

void run_quick_timer();
