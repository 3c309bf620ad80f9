/*
 * Routes a window's messages to the C++ object attached to it. SubclassWindow enters the object in
 * a table keyed by handle and swaps the window procedure; window_proc looks the object up there,
 * and WindowProc tries its message map, then the application's commands, then the previous
 * procedure. Default repeats the message held in m_currentMsg, so it belongs inside a handler.
 * WM_NCDESTROY or the object's destructor undoes the attachment.
 */
#include "gui/minimfc/wnd.h"

#include "gui/minimfc/app.h"

#include <unordered_map>

namespace {

std::unordered_map<HWND, CWnd*>& window_objects() {
    static std::unordered_map<HWND, CWnd*> objects;
    return objects;
}

} // namespace

CWnd::~CWnd() {
    // An object bound by DDX_Control has a handle but no previous procedure, so its end leaves the
    // window and the table alone.
    if (m_previousProc != nullptr && ::IsWindow(m_hWnd)) {
        detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    auto found = window_objects().find(window);
    return found == window_objects().end() ? nullptr : found->second;
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

void CWnd::SubclassWindow(HWND window) {
    m_hWnd = window;
    // Entered before the procedure is swapped, so window_proc finds the object from its first
    // message on; otherwise that message would bypass the map and the previous procedure.
    window_objects()[window] = this;
    m_previousProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::window_proc)));
}

void CWnd::detach() {
    if (m_previousProc != nullptr) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
        m_previousProc = nullptr;
    }
    window_objects().erase(m_hWnd);
    m_hWnd = nullptr;
}

LRESULT CALLBACK CWnd::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    CWnd* object = FromHandlePermanent(window);
    if (object == nullptr) {
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    LRESULT result = object->WindowProc(message, wparam, lparam);
    // The last message a window gets, so detaching waits until it is handled. The null m_hWnd left
    // behind also ends a dialog's modal loop.
    if (message == WM_NCDESTROY) {
        object->detach();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
    // Handlers may run nested loops that dispatch other messages to this
    // window, so the current message is saved for Default() and restored.
    MSG outer = m_currentMsg;
    m_currentMsg = MSG{m_hWnd, message, wparam, lparam, 0, {}};
    LRESULT result = 0;
    if (const message_entry* entry = find_message_entry(message, wparam)) {
        result = entry->thunk(this, wparam, lparam);
    } else if (message == WM_COMMAND && HIWORD(wparam) <= 1 && AfxGetApp() != nullptr &&
               AfxGetApp()->OnCmdMsg(LOWORD(wparam))) {
        // Commands no window handles go on to the application object.
        result = 0;
    } else {
        result = DefWindowProc(message, wparam, lparam);
    }
    m_currentMsg = outer;
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
    if (m_previousProc != nullptr) {
        return ::CallWindowProcW(m_previousProc, m_hWnd, message, wparam, lparam);
    }
    return ::DefWindowProcW(m_hWnd, message, wparam, lparam);
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}

void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*) {
    Default();
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}

void DDX_Control(CDataExchange* exchange, int control_id, CWnd& control) {
    control.m_hWnd = ::GetDlgItem(exchange->m_pDlgWnd->m_hWnd, control_id);
}

// The handle is copied so that EndPaint gets the same window as BeginPaint, even if the object is
// detached in between.
CPaintDC::CPaintDC(CWnd* window) : m_window(window->m_hWnd) {
    m_hDC = ::BeginPaint(m_window, &m_paint);
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_window, &m_paint);
}
