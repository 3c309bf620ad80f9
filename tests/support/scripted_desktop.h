// A desktop for tests: it records every box and launch instead of showing or
// starting anything, answers boxes from a script, and can act while a box is
// open (as the user may, since a box runs a message loop). It is the desktop
// in use for as long as it lives.
#pragma once

#include "basics/desktop.h"
#include "basics/win_constants.h"

#include <deque>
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
    // Null and empty are different things to the shell: null stays nullopt.
    std::optional<std::string> parameters;
    std::optional<std::string> directory;
    int show;
};

class scripted_desktop_t final : public desktop_t {
  public:
    scripted_desktop_t() { set_desktop(this); }
    ~scripted_desktop_t() override { set_desktop(nullptr); }
    scripted_desktop_t(const scripted_desktop_t&) = delete;
    scripted_desktop_t& operator=(const scripted_desktop_t&) = delete;

    int message_box(const std::string& text, const std::string& caption, unsigned type) override {
        boxes.push_back({text, caption, type});
        if (log != nullptr) {
            log->push_back("box " + caption);
        }
        if (!while_box_open.empty()) {
            auto action = std::move(while_box_open.front());
            while_box_open.pop_front();
            action();
        }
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
        launches.push_back({file, optional_text(parameters), optional_text(directory), show});
        if (log != nullptr) {
            log->push_back("launch " + file);
        }
    }

    std::vector<shown_box_t> boxes;
    std::vector<launch_t> launches;
    // Answers for the boxes in order; IDOK once they run out.
    std::deque<int> answers;
    // One action for each of the next boxes, run while that box is open.
    std::deque<std::function<void()>> while_box_open;
    // Runs while every box is open.
    std::function<void()> on_box;
    // Where to note "box <caption>" and "launch <file>" in order with other
    // events of a test, if anywhere.
    std::vector<std::string>* log = nullptr;

  private:
    static std::optional<std::string> optional_text(const char* text) {
        return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    }
};
