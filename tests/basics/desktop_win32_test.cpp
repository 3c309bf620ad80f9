#include "basics/desktop.h"

#include "tests/support/temp_dir.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The update hand-over ends the program through this call; the modal loop of
// the main dialog ends on the quit message it leaves in the thread's queue.
TEST(Win32Desktop, EndingTheProgramPostsAQuitMessageWithCodeZero) {
    platform_desktop().end_program();
    MSG quit{};
    ASSERT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

// A timer's box relies on its own sound unless play_sound says the file
// plays, so every file that cannot must say so at once.
TEST(Win32Desktop, OnlyAWaveFileIsTakenToPlay) {
    temp_dir_t dir;
    // The smallest wave file: its header, a format chunk and no samples.
    std::string wave("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0"
                     "\x40\x1f\0\0\x01\0\x08\0data\0\0\0\0",
                     44);
    write_file(dir.path() / "chime.wav", wave);
    write_file(dir.path() / "notes.wav", "these are notes, not sound");
    write_file(dir.path() / "short.wav", "RIFF");
    std::filesystem::create_directory(dir.path() / "folder.wav");
    const struct {
        const char* file;
        bool plays;
    } cases[] = {
        {"chime.wav", true}, {"notes.wav", false},  {"short.wav", false},
        {"gone.wav", false}, {"folder.wav", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir.path() / c.file).string();
        EXPECT_EQ(platform_desktop().play_sound(path, true), c.plays);
        platform_desktop().stop_sound();
    }
}

} // namespace
