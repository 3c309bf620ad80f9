/*
 * Forwards each record to the notifier in use, looked up anew per call, so a replacement takes
 * effect from the next record.
 */
#include "gui/traydlg/shell_notify.h"

namespace {

class platform_notifier_t final : public shell_notifier_t {
  public:
    BOOL notify(DWORD command, PNOTIFYICONDATAA data) override {
        return ::Shell_NotifyIconA(command, data);
    }
};

// Not owned: a replacement must stay alive until another one or nullptr is set.
shell_notifier_t* active_notifier = nullptr;

} // namespace

shell_notifier_t& platform_shell_notifier() {
    static platform_notifier_t notifier;
    return notifier;
}

shell_notifier_t& shell_notifier() {
    return active_notifier != nullptr ? *active_notifier : platform_shell_notifier();
}

void set_shell_notifier(shell_notifier_t* replacement) {
    active_notifier = replacement;
}

BOOL shell_notify(DWORD command, PNOTIFYICONDATAA data) {
    return shell_notifier().notify(command, data);
}
