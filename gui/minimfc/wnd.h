// Window objects: a C++ object attached to a window handle, whose window
// procedure routes every message through the object's message map.
#pragma once

#include "gui/minimfc/message_map.h"
#include "gui/minimfc/window_text.h"

#include <string>

class CWnd : public CCmdTarget {
  public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object whose window procedure runs for this window, or null.
    static CWnd* FromHandlePermanent(HWND window);

    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    HICON SetIcon(HICON icon, BOOL big);
    // The windows are Unicode: a message that carries text carries UTF-16.
    LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
        return ::SendMessageW(m_hWnd, message, wparam, lparam);
    }
    BOOL PostMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
        return ::PostMessageW(m_hWnd, message, wparam, lparam);
    }
    // The texts in UTF-8 (window_text.h).
    void SetWindowText(const std::string& text) { set_window_text(m_hWnd, text); }
    void GetWindowText(std::string& text) const { text = window_text(m_hWnd); }
    std::string GetWindowText() const { return window_text(m_hWnd); }

    // Makes this object the window's: from now on the window procedure calls
    // WindowProc, and Default() reaches the procedure the window had before.
    // The window is Unicode from then on, whatever it was.
    void SubclassWindow(HWND window);

    // The message map dispatch; overriding it sees every message first.
    virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);

  protected:
    // What the window did with the message before it was subclassed.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam);
    // DefWindowProc for the message being handled right now.
    LRESULT Default();

    // Handlers a class can name in its map to get the default processing.
    void OnShowWindow(BOOL show, UINT status);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnDestroy();
    void OnPaint();
    HCURSOR OnQueryDragIcon();

  private:
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void detach();

    WNDPROC m_previousProc = nullptr;
    MSG m_currentMsg{};
};

// Binds control objects to a dialog's controls; the direction says whether
// values go from the controls to the object (save) or back.
class CDataExchange {
  public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Attaches the control object to the dialog's control with this id. The
// object only reaches the control; it does not take over its messages.
void DDX_Control(CDataExchange* exchange, int control_id, CWnd& control);

class CEdit : public CWnd {};

class CComboBox : public CWnd {
  public:
    int AddString(const std::string& text) { return add_combo_line(m_hWnd, text); }
    // Selects characters start to end (-1: to the end) of the edit field.
    BOOL SetEditSel(int start, int end) {
        return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end)));
    }
};

class CButton : public CWnd {
  public:
    int GetCheck() { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
};

// The paint context of one WM_PAINT.
class CPaintDC {
  public:
    explicit CPaintDC(CWnd* window);
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    ~CPaintDC();

    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

    HDC m_hDC;

  private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};
