// Tells a window, by a posted message, that something in a folder changed: a
// file was written, grew or shrank, appeared, disappeared or was renamed. A
// small thread sleeps in the system's change notification, so nothing runs
// while nothing changes.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

class folder_watch_t {
  public:
    folder_watch_t() = default;
    ~folder_watch_t();
    folder_watch_t(const folder_watch_t&) = delete;
    folder_watch_t& operator=(const folder_watch_t&) = delete;

    // Starts watching; false, with nothing running, when the folder cannot
    // be watched. Stops an earlier watch first.
    bool start(const std::string& folder, HWND window, UINT message);
    // Ends the thread; safe to call when nothing runs.
    void stop();

    // Called by the window when it handles the message: only then may the
    // next change post another one, so a busy folder cannot flood its queue.
    void taken() { m_posted.store(false); }

  private:
    static DWORD WINAPI run(void* watch);

    HANDLE m_change = INVALID_HANDLE_VALUE;
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
    HWND m_window = nullptr;
    UINT m_message = 0;
    std::atomic<bool> m_posted{false};
};
