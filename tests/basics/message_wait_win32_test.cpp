#include "basics/message_wait_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// An event a test signals, and what its callback did.
struct served_event_t {
    HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    int calls = 0;
    bool reset_when_served = true;
    bool remove_when_served = false;
    UINT post_when_served = 0;

    served_event_t() { add_loop_handle(event, &served, this); }
    ~served_event_t() {
        remove_loop_handle(event);
        ::CloseHandle(event);
    }
    served_event_t(const served_event_t&) = delete;
    served_event_t& operator=(const served_event_t&) = delete;

    static void served(void* context) {
        auto* self = static_cast<served_event_t*>(context);
        ++self->calls;
        if (self->reset_when_served) {
            ::ResetEvent(self->event);
        }
        // A loop that starves its queue would spin here for good; give up
        // so the test fails instead of hanging.
        if (self->remove_when_served || self->calls > 100) {
            remove_loop_handle(self->event);
        }
        if (self->post_when_served != 0) {
            ::PostThreadMessageA(::GetCurrentThreadId(), self->post_when_served, 0, 0);
        }
    }
};

void drain_queue() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(LoopHandles, ASignalledHandleIsServedWhileTheLoopWaitsForItsNextMessage) {
    drain_queue();
    served_event_t watch;
    watch.post_when_served = WM_APP;
    ::SetEvent(watch.event);

    MSG message{};
    ASSERT_GT(get_message_serving_handles(message), 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_APP));
    EXPECT_EQ(watch.calls, 1);
}

// A folder that changes all the time signals its handle again at once: the
// loop must still get to its messages.
TEST(LoopHandles, AHandleThatStaysSignalledDoesNotKeepMessagesWaiting) {
    drain_queue();
    served_event_t busy;
    busy.reset_when_served = false;
    busy.post_when_served = WM_APP + 1;
    ::SetEvent(busy.event);

    MSG message{};
    ASSERT_GT(get_message_serving_handles(message), 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_APP + 1));
    EXPECT_EQ(busy.calls, 1);
}

TEST(LoopHandles, AHandleRemovedByItsCallbackIsNotServedAgain) {
    drain_queue();
    served_event_t once;
    once.reset_when_served = false;
    once.remove_when_served = true;
    once.post_when_served = WM_APP + 2;
    ::SetEvent(once.event);

    MSG message{};
    ASSERT_GT(get_message_serving_handles(message), 0);
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_APP + 3, 0, 0);
    ASSERT_GT(get_message_serving_handles(message), 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_APP + 3));
    EXPECT_EQ(once.calls, 1);
}

TEST(LoopHandles, TheQuitMessageEndsTheLoopWithItsCode) {
    drain_queue();
    served_event_t idle;
    ::PostQuitMessage(7);
    MSG message{};
    EXPECT_EQ(get_message_serving_handles(message), FALSE);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_EQ(idle.calls, 0);
}

// The wait for background work: its own handle ends the wait, loop handles
// are served on the way.
TEST(LoopHandles, AWaitForItsOwnHandleServesLoopHandlesOnTheWay) {
    drain_queue();
    served_event_t watch;
    ::SetEvent(watch.event);
    HANDLE own = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The time-outs only turn a wait that goes on after serving, or that
    // misses its own handle, into a failure instead of a hang.
    constexpr DWORD hang_guard_ms = 10000;

    EXPECT_EQ(wait_for_message_or(own, hang_guard_ms), loop_wake_t::message);
    EXPECT_EQ(watch.calls, 1);
    // Signalled from another thread, as background work ends.
    std::thread finisher([own] { ::SetEvent(own); });
    EXPECT_EQ(wait_for_message_or(own, hang_guard_ms), loop_wake_t::own_handle);
    finisher.join();
    ::CloseHandle(own);
}

// Changes while a box of the system's is open are kept: the handle stays
// signalled until a loop of ours serves it.
TEST(LoopHandles, AHandleSignalledWhileNoLoopOfOursRunsIsServedByTheNextOne) {
    drain_queue();
    served_event_t watch;
    watch.post_when_served = WM_APP + 4;
    ::SetEvent(watch.event);
    // The system's own message calls, as a box's loop makes them, pass the
    // handle by.
    drain_queue();
    EXPECT_EQ(watch.calls, 0);

    MSG message{};
    ASSERT_GT(get_message_serving_handles(message), 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_APP + 4));
    EXPECT_EQ(watch.calls, 1);
}

} // namespace
