// The one way to the shell's notification area, so tests can see the records
// the program hands over.
#pragma once

#include <windows.h>

#include <shellapi.h>

class shell_notifier_t {
  public:
    virtual ~shell_notifier_t() = default;
    // Shell_NotifyIconA: hands one record to the shell, true if it took it.
    virtual BOOL notify(DWORD command, PNOTIFYICONDATAA data) = 0;
};

// The notifier in use: the platform's unless a test has set another.
shell_notifier_t& shell_notifier();

// The platform's own notifier, Shell_NotifyIconA.
shell_notifier_t& platform_shell_notifier();

// Sets the notifier in use; nullptr restores the platform's.
void set_shell_notifier(shell_notifier_t* replacement);

// shell_notifier().notify(command, data).
BOOL shell_notify(DWORD command, PNOTIFYICONDATAA data);
