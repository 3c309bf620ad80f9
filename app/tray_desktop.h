// The desktop of the running tray program: boxes, launching and ending go to
// the platform's desktop, and notices become balloons from the tray icon of
// the main dialog.
#pragma once

#include "basics/desktop.h"

class tray_desktop_t final : public desktop_t {
  public:
    int message_box(const std::string& text, const std::string& caption, unsigned type) override;
    int message_box_with_buttons(const std::string& text, const std::string& caption, unsigned type,
                                 const std::vector<box_button_t>& buttons) override;
    void shell_execute(const std::string& file, const char* parameters, const char* directory,
                       int show) override;
    // A balloon with the tip AppName, the title AppTitle and a time-out of
    // 5000 ms; dropped while there is no main dialog yet.
    void show_notice(const std::string& text) override;
    void end_program() override;
    bool play_sound(const std::string& wav_file, bool loop) override;
    void stop_sound() override;
    void play_information_sound() override;
};
