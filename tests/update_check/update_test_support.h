// Shared pieces of the update-check tests: a desktop that answers boxes from
// a script and records what would be shown and started, the key material made
// at build time, and a scratch directory per test.
#pragma once

#include "quern/desktop.h"
#include "quern/win_constants.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct shown_box_t {
    std::string text;
    std::string caption;
    unsigned type;
};

struct launch_t {
    std::string file;
    std::optional<std::string> parameters;
    std::optional<std::string> directory;
    int show;
};

class scripted_desktop_t final : public desktop_t {
  public:
    scripted_desktop_t() { set_desktop(this); }
    ~scripted_desktop_t() override { set_desktop(nullptr); }

    int message_box(const std::string& text, const std::string& caption, unsigned type) override {
        boxes.push_back({text, caption, type});
        if (on_box) {
            on_box();
        }
        if (answers.empty()) {
            return IDOK;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void shell_execute(const std::string& file, const char* parameters, const char* directory,
                       int show) override {
        launches.push_back(
            {file, parameters ? std::optional<std::string>(parameters) : std::nullopt,
             directory ? std::optional<std::string>(directory) : std::nullopt, show});
    }

    // Runs while a box is open, before it is answered.
    std::function<void()> on_box;
    std::deque<int> answers;
    std::vector<shown_box_t> boxes;
    std::vector<launch_t> launches;
};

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
