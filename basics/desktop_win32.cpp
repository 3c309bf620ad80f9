#include "basics/desktop.h"

#include <windows.h>

#include <shellapi.h>

namespace {

class win32_desktop_t final : public desktop_t {
  public:
    int message_box(const std::string& text, const std::string& caption, unsigned type) override {
        return MessageBoxA(nullptr, text.c_str(), caption.c_str(), type);
    }
    void shell_execute(const std::string& file, const char* parameters, const char* directory,
                       int show) override {
        ShellExecuteA(nullptr, nullptr, file.c_str(), parameters, directory, show);
    }
    // Notices come from the tray icon, which only the application has; until
    // it installs its own desktop there is nowhere to show them.
    void show_notice(const std::string&) override {}
    void end_program() override { PostQuitMessage(0); }
};

} // namespace

desktop_t& platform_desktop() {
    static win32_desktop_t desktop;
    return desktop;
}
