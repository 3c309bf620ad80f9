#include "app/folder_watch.h"

#include "basics/message_wait_win32.h"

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
    m_window = window;
    m_message = message;
    m_posted = false;
    if (!add_loop_handle(m_change, &folder_watch_t::changed, this)) {
        stop();
        return false;
    }
    return true;
}

void folder_watch_t::stop() {
    if (m_change != INVALID_HANDLE_VALUE) {
        remove_loop_handle(m_change);
        ::FindCloseChangeNotification(m_change);
        m_change = INVALID_HANDLE_VALUE;
    }
}

void folder_watch_t::changed(void* watch) {
    auto* self = static_cast<folder_watch_t*>(watch);
    if (!self->m_posted && ::PostMessageA(self->m_window, self->m_message, 0, 0)) {
        self->m_posted = true;
    }
    // Changes made before this call are kept by the system and signal the
    // handle again at once: none is missed.
    if (!::FindNextChangeNotification(self->m_change)) {
        // A watch that can no longer be renewed would signal forever.
        remove_loop_handle(self->m_change);
    }
}
