/*
 * Runs a function once after a delay: call_later files it under a thread timer's id, and
 * run_pending, called from that thread's message loop, kills the timer and runs it.
 */
#include "probe_dialog.h"

#include <map>

namespace {

std::map<UINT_PTR, std::function<void()>>& pending_calls() {
    static std::map<UINT_PTR, std::function<void()>> calls;
    return calls;
}

void CALLBACK run_pending(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto found = pending_calls().find(id);
    if (found == pending_calls().end()) {
        return;
    }
    // Taken out of the map before the call, so fn may itself use call_later.
    auto fn = std::move(found->second);
    pending_calls().erase(found);
    fn();
}

} // namespace

void call_later(UINT delay_ms, std::function<void()> fn) {
    UINT_PTR id = ::SetTimer(nullptr, 0, delay_ms, &run_pending);
    pending_calls()[id] = std::move(fn);
}
