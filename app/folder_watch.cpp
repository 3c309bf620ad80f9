#include "app/folder_watch.h"

folder_watch_t::~folder_watch_t() {
    stop();
}

bool folder_watch_t::start(const std::string& folder, HWND window, UINT message) {
    stop();
    // Names cover files that appear, vanish or are renamed over (how many
    // editors save); size and last write cover writes in place.
    m_change = ::FindFirstChangeNotificationA(
        folder.c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    if (m_change == INVALID_HANDLE_VALUE) {
        return false;
    }
    m_stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_window = window;
    m_message = message;
    m_posted.store(false);
    if (m_stop != nullptr) {
        m_thread = ::CreateThread(nullptr, 0, &folder_watch_t::run, this, 0, nullptr);
    }
    if (m_thread == nullptr) {
        stop();
        return false;
    }
    return true;
}

void folder_watch_t::stop() {
    if (m_thread != nullptr) {
        ::SetEvent(m_stop);
        ::WaitForSingleObject(m_thread, INFINITE);
        ::CloseHandle(m_thread);
        m_thread = nullptr;
    }
    if (m_stop != nullptr) {
        ::CloseHandle(m_stop);
        m_stop = nullptr;
    }
    if (m_change != INVALID_HANDLE_VALUE) {
        ::FindCloseChangeNotification(m_change);
        m_change = INVALID_HANDLE_VALUE;
    }
}

DWORD WINAPI folder_watch_t::run(void* watch) {
    auto* self = static_cast<folder_watch_t*>(watch);
    const HANDLE waits[2] = {self->m_stop, self->m_change};
    for (;;) {
        const DWORD woken = ::WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        if (woken != WAIT_OBJECT_0 + 1) {
            return 0;
        }
        if (!self->m_posted.exchange(true) &&
            !::PostMessageA(self->m_window, self->m_message, 0, 0)) {
            self->m_posted.store(false);
        }
        // Changes made before this call are kept by the system and wake the
        // next wait at once: none is missed.
        if (!::FindNextChangeNotification(self->m_change)) {
            return 0;
        }
    }
}
