#include "app/tray_menu.h"

#include "app/resource.h"
#include "minimfc/minimfc.h"

void show_tray_menu() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    HMENU loaded = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAY_MENU));
    HMENU main_popup = ::GetSubMenu(loaded, 0);
    HWND owner = AfxGetApp()->m_pMainWnd != nullptr ? AfxGetApp()->m_pMainWnd->m_hWnd : nullptr;
    // Without the foreground the menu would not close on a click elsewhere.
    ::SetForegroundWindow(owner);
    UINT flags = TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD;
    int chosen = ::TrackPopupMenu(main_popup, flags, cursor.x, cursor.y, 0, owner, nullptr);
    if (chosen == ID_EXIT) {
        ::PostQuitMessage(0);
    }
    ::DestroyMenu(loaded);
}
