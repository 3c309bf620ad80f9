/*
 * Routes message boxes and file opening through one replaceable object, so callers of desktop()
 * need not know whether a real desktop is behind it. The built-in one uses the Windows shell, or
 * standard error elsewhere, and stays in force until set_desktop puts another in its place.
 */
#include "quern/desktop.h"

#include "quern/win_constants.h"

#include <cstdio>

#ifdef _WIN32
#include <shellapi.h>
#endif

namespace {

#ifdef _WIN32

class platform_desktop_t final : public desktop_t {
  public:
    int message_box(const std::string& text, const std::string& caption,
                    unsigned type) override {
        return MessageBoxA(nullptr, text.c_str(), caption.c_str(), type);
    }
    // The null operation asks the shell for the file type's default action.
    void shell_execute(const std::string& file, const char* parameters, const char* directory,
                       int show) override {
        ShellExecuteA(nullptr, nullptr, file.c_str(), parameters, directory, show);
    }
};
#else
// Builds without a desktop report on standard error and take the box's
// first button.
class platform_desktop_t final : public desktop_t {
  public:
    int message_box(const std::string& text, const std::string& caption, unsigned) override {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return IDOK;
    }
    void shell_execute(const std::string& file, const char* parameters, const char*,
                       int) override {
        // A null parameters pointer must not reach %s, so it prints as an empty text.
        std::fprintf(stderr, "[open] %s %s\n", file.c_str(), parameters ? parameters : "");
    }
};
#endif

platform_desktop_t platform_desktop;
desktop_t* active_desktop = &platform_desktop;

} // namespace

desktop_t& desktop() { return *active_desktop; }

// Null brings the built-in desktop back, so active_desktop is never null. A replacement is not
// owned and must outlive its use here.
void set_desktop(desktop_t* replacement) {
    active_desktop = replacement != nullptr ? replacement : &platform_desktop;
}
