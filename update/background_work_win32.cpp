#include "update/background_work.h"

#include "basics/message_wait_win32.h"

#include <windows.h>

#include <memory>
#include <system_error>
#include <thread>

namespace {

// Shared by the waiting thread and the worker, so whichever is last closes
// the event; an abandoned worker still signals a live handle.
struct completion_t {
    std::function<void()> work;
    HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~completion_t() {
        if (done != nullptr) {
            ::CloseHandle(done);
        }
    }
    completion_t() = default;
    completion_t(const completion_t&) = delete;
    completion_t& operator=(const completion_t&) = delete;
};

} // namespace

bool run_in_background(std::function<void()> work) {
    auto completion = std::make_shared<completion_t>();
    completion->work = std::move(work);
    if (completion->done == nullptr) {
        completion->work();
        return true;
    }
    try {
        std::thread([completion] {
            try {
                completion->work();
            } catch (...) {
                // The result stays as the caller made it: a failure.
            }
            ::SetEvent(completion->done);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: do the work here, holding the GUI thread for
        // its length, rather than not at all.
        completion->work();
        return true;
    }
    for (;;) {
        const loop_wake_t woke = wait_for_message_or(completion->done);
        if (woke == loop_wake_t::own_handle) {
            return true;
        }
        if (woke == loop_wake_t::failed) {
            ::WaitForSingleObject(completion->done, INFINITE);
            return true;
        }
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(message.wParam));
                return false;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
            if (::WaitForSingleObject(completion->done, 0) == WAIT_OBJECT_0) {
                return true;
            }
        }
    }
}
