// Waiting for background work on the GUI thread: its messages are handled
// meanwhile, and a quit message ends the wait at once.
#include "update/background_work.h"

#include "tests/support/poll_until.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

std::atomic<int> timer_calls{0};
std::atomic<bool> quit_from_timer{false};

void CALLBACK on_timer(HWND, UINT, UINT_PTR id, DWORD) {
    ++timer_calls;
    if (quit_from_timer.exchange(false)) {
        ::KillTimer(nullptr, id);
        ::PostQuitMessage(7);
    }
}

// Waits up to 10 s for the condition; the work never blocks for good.
bool eventually(const std::function<bool()>& condition) {
    return poll_until(condition, std::chrono::seconds(10), std::chrono::milliseconds(5));
}

} // namespace

// The work ends only after the GUI thread has run a timer callback, which it
// can only do while waiting.
TEST(BackgroundWork, TheWaitingThreadGoesOnHandlingItsMessages) {
    timer_calls = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &on_timer);
    auto saw_timer = std::make_shared<bool>(false);
    EXPECT_TRUE(run_in_background(
        [saw_timer] { *saw_timer = eventually([] { return timer_calls >= 3; }); }));
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(*saw_timer);
}

TEST(BackgroundWork, AQuitMessageEndsTheWaitAndIsPassedOn) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    quit_from_timer = true;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &on_timer);

    EXPECT_FALSE(run_in_background([release, finished] {
        eventually([&] { return release->load(); });
        *finished = true;
    }));
    ::KillTimer(nullptr, timer);
    EXPECT_FALSE(*finished) << "the wait lasted until the work ended";

    MSG message;
    ASSERT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the quit message was swallowed";
    EXPECT_EQ(message.wParam, 7u);

    // The abandoned work still ends well on its own.
    *release = true;
    EXPECT_TRUE(eventually([&] { return finished->load(); }));
}
