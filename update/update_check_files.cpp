// File services of the update check that the standard library serves alike
// on every platform. Files are opened without locking others out.
#include "update/update_check_platform.h"

#include "basics/byte_file.h"

#include <cstdio>
#include <vector>

bool is_directory(const std::string& path) {
    return kind_of_path(path) == path_kind::folder;
}

bool write_binary_file(const std::string& path, const std::string& bytes) {
    return write_byte_file(path, bytes);
}

std::optional<file_digest_t> file_digest(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return std::nullopt;
    }
    // A fixed buffer: the updater is never held in memory for this.
    std::vector<char> block(std::size_t{1} << 20);
    sha256_t hash;
    file_digest_t digest;
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), in)) > 0) {
        hash.update(block.data(), got);
        digest.size += static_cast<std::int64_t>(got);
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        return std::nullopt;
    }
    const auto sha256 = hash.finish();
    if (!sha256) {
        return std::nullopt;
    }
    digest.sha256 = *sha256;
    return digest;
}
