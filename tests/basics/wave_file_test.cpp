#include "basics/wave_file.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A timer's sound is played only when this says so; every file the player
// could not play must be turned down, since nothing else would tell.
TEST(WaveFile, OnlyAFileWithTheWaveHeaderIsTakenToPlay) {
    temp_dir_t dir;
    // The smallest wave file: its header, a format chunk and no samples.
    write_file(dir.path() / "chime.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0"
                                                     "\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0"
                                                     "data\0\0\0\0",
                                                     44));
    write_file(dir.path() / "notes.wav", "these are notes, not sound");
    write_file(dir.path() / "short.wav", std::string("RIFF\x24\0\0\0WAV", 11));
    write_file(dir.path() / "other.wav", std::string("RIFF\x24\0\0\0AVI LIST", 16));
    write_file(dir.path() / "empty.wav", "");
    std::filesystem::create_directory(dir.path() / "folder.wav");
    const struct {
        const char* file;
        bool plays;
    } cases[] = {
        {"chime.wav", true},  {"notes.wav", false}, {"short.wav", false},  {"other.wav", false},
        {"empty.wav", false}, {"gone.wav", false},  {"folder.wav", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(is_wave_file((dir.path() / c.file).string()), c.plays);
    }
}

} // namespace
