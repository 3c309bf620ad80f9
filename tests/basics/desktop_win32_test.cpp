#include "basics/desktop.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// The update hand-over ends the program through this call; the modal loop of
// the main dialog ends on the quit message it leaves in the thread's queue.
TEST(Win32Desktop, EndingTheProgramPostsAQuitMessageWithCodeZero) {
    platform_desktop().end_program();
    MSG quit{};
    ASSERT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

} // namespace
