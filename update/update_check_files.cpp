// File services of the update check that the standard library serves alike
// on every platform. Its streams open files without locking others out.
#include "update/update_check_platform.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

bool is_directory(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

bool write_binary_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

std::optional<file_digest_t> file_digest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // A fixed buffer: the updater is never held in memory for this.
    std::vector<char> block(std::size_t{1} << 20);
    sha256_t hash;
    file_digest_t digest;
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = in.gcount();
        hash.update(block.data(), static_cast<std::size_t>(got));
        digest.size += got;
    }
    if (in.bad() || !in.eof()) {
        return std::nullopt;
    }
    const auto sha256 = hash.finish();
    if (!sha256) {
        return std::nullopt;
    }
    digest.sha256 = *sha256;
    return digest;
}
