#include "basics/desktop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The update hand-over ends the program through this call; the modal loop of
// the main dialog ends on the quit message it leaves in the thread's queue.
TEST(Win32Desktop, EndingTheProgramPostsAQuitMessageWithCodeZero) {
    platform_desktop().end_program();
    MSG quit{};
    ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

// The sound file is read on another thread. A file whose reading waits on
// its other end (a pipe nobody writes to yet, standing in for a share that
// does not answer) leaves the caller free at once: were it read here, this
// test would never get past play_sound.
TEST(Win32Desktop, ASoundFileThatDoesNotAnswerNeverHoldsTheCaller) {
    const char* const path = "\\\\.\\pipe\\clockmonger-sound-that-does-not-answer";
    HANDLE pipe = ::CreateNamedPipeA(path, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 64,
                                     64, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(platform_desktop().play_sound(path, false));
    // The file was opened by the thread that plays it.
    EXPECT_TRUE(::ConnectNamedPipe(pipe, nullptr) || ::GetLastError() == ERROR_PIPE_CONNECTED);
    // What it then reads is no sound: nothing plays.
    DWORD written = 0;
    ::WriteFile(pipe, "not a sound!", 12, &written, nullptr);
    ::DisconnectNamedPipe(pipe);
    ::CloseHandle(pipe);
    platform_desktop().stop_sound();
}

} // namespace
