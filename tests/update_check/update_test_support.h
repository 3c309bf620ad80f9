// Shared pieces of the update-check tests: the scripted desktop, the key
// material made at build time, and a scratch directory per test.
#pragma once

#include "tests/support/scripted_desktop.h"

#include <filesystem>
#include <string>

// A file made by the build (keys, signed fixture); empty if missing.
std::string test_data(const std::string& name);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// Sets or (with nullptr) removes an environment variable for this process.
void set_environment(const char* name, const char* value);

// A fresh empty directory, removed with the object.
class scratch_dir_t {
  public:
    explicit scratch_dir_t(const std::string& leaf = "update check");
    ~scratch_dir_t();
    scratch_dir_t(const scratch_dir_t&) = delete;
    scratch_dir_t& operator=(const scratch_dir_t&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};
