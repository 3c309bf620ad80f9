#include "basics/desktop.h"

#include <windows.h>

#include <shellapi.h>

namespace {

class win32_desktop_t final : public desktop_t {
  public:
    int message_box(const std::string& text, const std::string& caption,
                    unsigned type) override {
        return MessageBoxA(nullptr, text.c_str(), caption.c_str(), type);
    }
    void shell_execute(const std::string& file, const char* parameters, const char* directory,
                       int show) override {
        ShellExecuteA(nullptr, nullptr, file.c_str(), parameters, directory, show);
    }
};

} // namespace

desktop_t& platform_desktop() {
    static win32_desktop_t desktop;
    return desktop;
}
