#include "basics/desktop.h"

#include "basics/win_constants.h"

#include <cstdio>

namespace {

// Builds without a desktop report on standard error, take the box's first
// button, and have no message loop to end.
class posix_desktop_t final : public desktop_t {
  public:
    int message_box(const std::string& text, const std::string& caption, unsigned) override {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return IDOK;
    }
    void shell_execute(const std::string& file, const char* parameters, const char*, int) override {
        std::fprintf(stderr, "[open] %s %s\n", file.c_str(), parameters ? parameters : "");
    }
    void show_notice(const std::string& text) override {
        std::fprintf(stderr, "[notice] %s\n", text.c_str());
    }
    void end_program() override {}
};

} // namespace

desktop_t& platform_desktop() {
    static posix_desktop_t desktop;
    return desktop;
}
