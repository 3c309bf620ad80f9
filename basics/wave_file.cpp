/*
 * Compares bytes 0 to 3 and 8 to 11 of the file's head with the two tags.
 */
#include "basics/wave_file.h"

#include <cstdio>
#include <cstring>

bool is_wave_file(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return false;
    }
    char head[12] = {};
    // Eleven bytes fail here.
    const bool whole = std::fread(head, 1, sizeof head, in) == sizeof head;
    std::fclose(in);
    return whole && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}
