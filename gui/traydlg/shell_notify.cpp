#include "gui/traydlg/shell_notify.h"

namespace {
shell_notify_fn current_notify = nullptr;
}

BOOL shell_notify(DWORD command, PNOTIFYICONDATAA data) {
    if (current_notify != nullptr) {
        return current_notify(command, data);
    }
    return ::Shell_NotifyIconA(command, data);
}

void set_shell_notify(shell_notify_fn replacement) {
    current_notify = replacement;
}
