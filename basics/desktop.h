// The seam between the program's logic and the desktop: message boxes and
// opening programs or documents through the shell. The Windows build goes to
// MessageBoxA and ShellExecuteA; tests install their own desktop to see what
// would be shown or started and to answer boxes.
#pragma once

#include <string>

class desktop_t {
  public:
    virtual ~desktop_t() = default;

    // A box with no owner window; returns the button that closed it.
    virtual int message_box(const std::string& text, const std::string& caption,
                            unsigned type) = 0;

    // ShellExecuteA with no owner window and no verb. A null parameters or
    // directory pointer is passed on as null, not as an empty text.
    virtual void shell_execute(const std::string& file, const char* parameters,
                               const char* directory, int show) = 0;
};

// The desktop in use: the platform's unless a test has set another.
desktop_t& desktop();

// The platform's own desktop (desktop_win32.cpp or desktop_posix.cpp).
desktop_t& platform_desktop();

// Sets the desktop in use; nullptr restores the platform's.
void set_desktop(desktop_t* replacement);
