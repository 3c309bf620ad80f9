// The one way to the shell's notification area, so tests can see the records
// the program hands over.
#pragma once

#include <windows.h>

#include <shellapi.h>

using shell_notify_fn = BOOL (*)(DWORD command, PNOTIFYICONDATAA data);

// Shell_NotifyIconA unless a test has set a replacement.
BOOL shell_notify(DWORD command, PNOTIFYICONDATAA data);

// Sets the replacement; nullptr restores Shell_NotifyIconA.
void set_shell_notify(shell_notify_fn replacement);
