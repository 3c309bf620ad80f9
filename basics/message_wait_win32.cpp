#include "basics/message_wait_win32.h"

#include <array>
#include <cstddef>

namespace {

struct loop_handle_t {
    HANDLE handle = nullptr;
    loop_handle_signalled_t signalled = nullptr;
    void* context = nullptr;
};

// A handful at most; one slot is kept for the caller's own handle.
constexpr std::size_t most_handles = 7;
static_assert(most_handles + 1 < MAXIMUM_WAIT_OBJECTS);

// The GUI thread's; no other thread adds or waits.
std::array<loop_handle_t, most_handles> served{};
std::size_t served_count = 0;

} // namespace

bool add_loop_handle(HANDLE handle, loop_handle_signalled_t signalled, void* context) {
    for (std::size_t i = 0; i < served_count; ++i) {
        if (served[i].handle == handle) {
            served[i] = {handle, signalled, context};
            return true;
        }
    }
    if (served_count == served.size()) {
        return false;
    }
    served[served_count++] = {handle, signalled, context};
    return true;
}

void remove_loop_handle(HANDLE handle) {
    for (std::size_t i = 0; i < served_count; ++i) {
        if (served[i].handle == handle) {
            for (std::size_t j = i + 1; j < served_count; ++j) {
                served[j - 1] = served[j];
            }
            served[--served_count] = {};
            return;
        }
    }
}

loop_wake_t wait_for_message_or(HANDLE own, DWORD timeout_ms) {
    for (;;) {
        // The list may change inside a callback, so each wait takes a copy.
        std::array<HANDLE, most_handles + 1> handles{};
        std::array<loop_handle_t, most_handles> waited{};
        DWORD count = 0;
        if (own != nullptr) {
            handles[count++] = own;
        }
        const DWORD first_served = count;
        for (std::size_t i = 0; i < served_count; ++i) {
            waited[i] = served[i];
            handles[count++] = served[i].handle;
        }
        const DWORD woke = ::MsgWaitForMultipleObjectsEx(count, handles.data(), timeout_ms,
                                                         QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_TIMEOUT) {
            return loop_wake_t::timed_out;
        }
        if (woke == WAIT_OBJECT_0 + count) {
            return loop_wake_t::message;
        }
        if (woke >= WAIT_OBJECT_0 + first_served && woke < WAIT_OBJECT_0 + count) {
            const loop_handle_t& hit = waited[woke - WAIT_OBJECT_0 - first_served];
            hit.signalled(hit.context);
            // Back to the caller to look at the queue: a handle that keeps
            // signalling must not keep the messages waiting.
            return loop_wake_t::message;
        }
        if (own != nullptr && woke == WAIT_OBJECT_0) {
            return loop_wake_t::own_handle;
        }
        return loop_wake_t::failed;
    }
}

BOOL get_message_serving_handles(MSG& message) {
    for (;;) {
        if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            return message.message == WM_QUIT ? FALSE : TRUE;
        }
        if (wait_for_message_or(nullptr) == loop_wake_t::failed) {
            // Nothing served, but messages still flow.
            return ::GetMessageW(&message, nullptr, 0, 0);
        }
    }
}
