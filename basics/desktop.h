// The seam between the program's logic and the desktop: everything the user
// is told (message boxes and short notices), opening programs or documents
// through the shell, and ending the program. The Windows build goes to
// MessageBoxA, ShellExecuteA and PostQuitMessage; the tray application puts
// its notices in balloons. Tests install their own desktop to see what would
// be shown, started or ended and to answer boxes.
#pragma once

#include <string>
#include <vector>

// A button a box offers besides its OK: the id the box returns for it and
// its text, with "&" before its access key.
struct box_button_t {
    int id = 0;
    std::string text;

    bool operator==(const box_button_t&) const = default;
};

class desktop_t {
  public:
    virtual ~desktop_t() = default;

    // A box with no owner window; returns the button that closed it.
    virtual int message_box(const std::string& text, const std::string& caption, unsigned type) = 0;

    // A box like message_box with MB_OK, whose buttons stand beside OK. OK
    // is the default button (Enter takes it), and Escape or the close box
    // close the box as OK does. The type's icon, MB_TOPMOST and
    // MB_SETFOREGROUND hold as for message_box. Returns IDOK or the id of
    // the button chosen. A desktop that can show no such box shows
    // message_box's, so its answer is IDOK or what that box gave.
    virtual int message_box_with_buttons(const std::string& text, const std::string& caption,
                                         unsigned type, const std::vector<box_button_t>& buttons);

    // ShellExecuteA with no owner window and no verb. A null parameters or
    // directory pointer is passed on as null, not as an empty text.
    virtual void shell_execute(const std::string& file, const char* parameters,
                               const char* directory, int show) = 0;

    // A short notice that needs no answer, such as a timer starting or
    // stopping.
    virtual void show_notice(const std::string& text) = 0;

    // Asks the GUI thread's message loop to end (a quit message with exit
    // code 0); the program then stops the normal way.
    virtual void end_program() = 0;

    // Starts playing a .wav file, over and over when loop is set, in place
    // of any sound this program is playing. It returns at once: the file is
    // read and played from another thread, so a file on a slow share never
    // holds the caller. A file that is missing, unreadable or no wave file
    // plays nothing, and the box's own sound is all the user hears. True
    // when the sound was asked for; a desktop that plays nothing (a test's,
    // the native one) says false.
    virtual bool play_sound(const std::string& wav_file, bool loop);
    // Ends the sound play_sound started, if any still plays.
    virtual void stop_sound();
    // The system's information sound, the one an information box plays as
    // it opens, for news told without a box. Returns at once.
    virtual void play_information_sound();
};

// The desktop in use: the platform's unless the application or a test has
// set another.
desktop_t& desktop();

// The platform's own desktop (desktop_win32.cpp or desktop_posix.cpp).
desktop_t& platform_desktop();

// Sets the desktop in use; nullptr restores the platform's.
void set_desktop(desktop_t* replacement);
