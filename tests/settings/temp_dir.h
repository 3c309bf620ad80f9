// A fresh directory under the system's temporary folder for one test, removed
// afterwards, and functions to put and read whole files byte for byte.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class temp_dir_t {
  public:
    temp_dir_t() {
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = base / ("clockmonger-settings-" + std::to_string(seed()));
            // False means the name is taken, and another number is tried. The object thus ends up
            // only with a directory it created itself, which the destructor may delete with
            // everything in it.
            if (std::filesystem::create_directory(path_)) {
                return;
            }
        }
        throw std::runtime_error("no temporary directory");
    }
    // A copy would delete the same directory a second time, while the other object may still use
    // it.
    temp_dir_t(const temp_dir_t&) = delete;
    temp_dir_t& operator=(const temp_dir_t&) = delete;
    ~temp_dir_t() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    static void put(const std::string& file, const std::string& bytes) {
        // Binary mode keeps "\r\n" as given on every platform.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string get(const std::string& file) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool exists(const std::string& file) { return std::filesystem::exists(file); }

  private:
    std::filesystem::path path_;
};
