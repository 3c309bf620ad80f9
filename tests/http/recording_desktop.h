// A desktop that records the boxes it is asked to show, so tests can see
// what the user would have been told.
#pragma once

#include "quern/desktop.h"
#include "quern/win_constants.h"

#include <string>
#include <vector>

struct shown_box_t {
    std::string text;
    std::string caption;
    unsigned type;
};

class recording_desktop_t final : public desktop_t {
  public:
    recording_desktop_t() { set_desktop(this); }
    ~recording_desktop_t() override { set_desktop(nullptr); }
    recording_desktop_t(const recording_desktop_t&) = delete;
    recording_desktop_t& operator=(const recording_desktop_t&) = delete;

    int message_box(const std::string& text, const std::string& caption, unsigned type) override {
        boxes.push_back({text, caption, type});
        return IDOK;
    }
    void shell_execute(const std::string&, const char*, const char*, int) override {}

    std::vector<shown_box_t> boxes;
};
