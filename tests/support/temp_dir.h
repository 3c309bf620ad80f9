// A fresh folder under the system's temporary folder for one test, removed
// with everything in it afterwards, and functions to put and read whole
// files byte for byte.
#pragma once

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

class temp_dir_t {
  public:
    // With a leaf name the folder is a subfolder of that name (blanks
    // allowed) inside a fresh one, so a test can choose how its path looks.
    explicit temp_dir_t(const std::string& leaf = "") {
        static std::atomic<unsigned> counter{0};
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto fresh = base / ("clockmonger-test-" + std::to_string(seed()) + "-" +
                                       std::to_string(counter++));
            if (std::filesystem::create_directory(fresh)) {
                top_ = fresh;
                path_ = leaf.empty() ? fresh : fresh / leaf;
                std::filesystem::create_directories(path_);
                return;
            }
        }
        throw std::runtime_error("no temporary folder");
    }
    temp_dir_t(const temp_dir_t&) = delete;
    temp_dir_t& operator=(const temp_dir_t&) = delete;
    ~temp_dir_t() {
        std::error_code ignored;
        std::filesystem::remove_all(top_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    // The path of a file in the folder, as a text.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path top_;
    std::filesystem::path path_;
};

// Creates or truncates the file and writes the bytes as they are.
inline void write_file(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The file's bytes; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of the entries in the folder, sorted.
inline std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
