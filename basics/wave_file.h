// Whether a file is a wave sound: it begins "RIFF", four bytes of length,
// then "WAVE". The system's player says nothing about a file it cannot play
// when it is not waited for, so the file is looked at first.
#pragma once

#include <string>

// False for a file that is missing, unreadable, a folder, shorter than the
// header or anything but a wave file. It reads the file, so it can take as
// long as the file's disk or share does: call it off the GUI thread.
bool is_wave_file(const std::string& path);
