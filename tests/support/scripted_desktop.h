// A desktop for tests: it records every box, notice, launch and request to
// end the program instead of showing, starting or ending anything, answers
// boxes from a script, and can act while a box is open (as the user may,
// since a box runs a message loop). It is the desktop in use for as long as
// it lives.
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
    // The buttons offered besides OK (message_box_with_buttons); none for a
    // plain box.
    std::vector<box_button_t> buttons = {};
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
        return answer_box({text, caption, type, {}});
    }

    int message_box_with_buttons(const std::string& text, const std::string& caption, unsigned type,
                                 const std::vector<box_button_t>& buttons) override {
        return answer_box({text, caption, type, buttons});
    }

    int answer_box(shown_box_t box) {
        const std::string caption = box.caption;
        boxes.push_back(std::move(box));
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

    void show_notice(const std::string& text) override {
        notices.push_back(text);
        if (log != nullptr) {
            log->push_back("notice " + text);
        }
        if (on_notice) {
            on_notice();
        }
    }

    // Plays nothing: notes the file and says whether it would have played
    // (sound_plays).
    bool play_sound(const std::string& wav_file, bool loop) override {
        sounds.push_back(wav_file + (loop ? " (loop)" : ""));
        if (log != nullptr) {
            log->push_back("sound " + wav_file + (loop ? " (loop)" : ""));
        }
        return sound_plays;
    }
    void stop_sound() override {
        ++sounds_stopped;
        if (log != nullptr) {
            log->push_back("stop sound");
        }
    }

    void play_information_sound() override {
        ++information_sounds;
        if (log != nullptr) {
            log->push_back("information sound");
        }
    }

    void end_program() override {
        quit_requested = true;
        if (log != nullptr) {
            log->push_back("quit");
        }
    }

    std::vector<shown_box_t> boxes;
    std::vector<launch_t> launches;
    std::vector<std::string> notices;
    std::vector<std::string> sounds;
    int sounds_stopped = 0;
    int information_sounds = 0;
    bool sound_plays = true;
    // Set once the program was asked to end.
    bool quit_requested = false;
    // Answers for the boxes in order; IDOK once they run out.
    std::deque<int> answers;
    // One action for each of the next boxes, run while that box is open.
    std::deque<std::function<void()>> while_box_open;
    // Runs while every box is open.
    std::function<void()> on_box;
    // Runs as each notice is shown.
    std::function<void()> on_notice;
    // Where to note "box <caption>", "launch <file>", "notice <text>" and
    // "quit" in order with other events of a test, if anywhere.
    std::vector<std::string>* log = nullptr;

  private:
    static std::optional<std::string> optional_text(const char* text) {
        return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    }
};
