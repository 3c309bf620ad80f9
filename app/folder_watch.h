// Tells a window, by a posted message, that something in a folder changed: a
// file was written, grew or shrank, appeared, disappeared or was renamed. The
// system's change notification is one of the handles the GUI thread's
// message loops wait on, so nothing runs while nothing changes and no thread
// of its own is needed.
#pragma once

#include <windows.h>

#include <string>

class folder_watch_t {
  public:
    folder_watch_t() = default;
    ~folder_watch_t();
    folder_watch_t(const folder_watch_t&) = delete;
    folder_watch_t& operator=(const folder_watch_t&) = delete;

    // Starts watching; false, with nothing watched, when the folder cannot
    // be watched. Stops an earlier watch first. Call on the GUI thread.
    bool start(const std::string& folder, HWND window, UINT message);
    // Ends the watch; safe to call when nothing is watched.
    void stop();

    // Called by the window when it handles the message: only then may the
    // next change post another one, so a busy folder cannot flood its queue.
    void taken() { m_posted = false; }

  private:
    static void changed(void* watch);

    HANDLE m_change = INVALID_HANDLE_VALUE;
    HWND m_window = nullptr;
    UINT m_message = 0;
    bool m_posted = false;
};
