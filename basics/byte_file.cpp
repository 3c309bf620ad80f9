/*
 * Copies whole files to and from strings in binary mode, so line ends and zero bytes pass
 * unchanged.
 */
#include "basics/byte_file.h"

#include <cstdio>

bool read_byte_file(const std::string& path, std::string& text) {
    text.clear();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return false;
    }
    char block[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) {
        text.append(block, got);
    }
    // fread gives 0 at the end of the file and on an error alike; ferror tells them apart and has
    // to be asked before the close.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        text.clear();
    }
    return !failed;
}

bool write_byte_file(const std::string& path, std::string_view bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The close stands first so that it runs even after a short write; buffered bytes may reach
    // the file, or fail to, only there.
    return (std::fclose(out) == 0) && written;
}
