// The floor: the least a tray program can be. It initialises the common
// controls as the program must (its manifest asks for version 6), shows one
// tray icon on a hidden window and waits for the quit message. Whatever
// Clockmonger costs beyond this is its own.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

namespace {

constexpr UINT tray_message = WM_APP + 1;

LRESULT CALLBACK floor_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return ::DefWindowProcA(window, message, wparam, lparam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ::InitCommonControls();

    WNDCLASSA window_class{};
    window_class.lpfnWndProc = floor_window;
    window_class.hInstance = instance;
    window_class.lpszClassName = "ClockmongerFloor";
    ::RegisterClassA(&window_class);
    // Top level but never shown, like the program's hidden dialog, so the
    // probe finds it the same way.
    HWND window = ::CreateWindowExA(0, window_class.lpszClassName, "Floor", WS_OVERLAPPED, 0, 0, 0,
                                    0, nullptr, nullptr, instance, nullptr);

    NOTIFYICONDATAA icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uID = 0;
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = tray_message;
    icon.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    ::lstrcpynA(icon.szTip, "Floor", sizeof icon.szTip);
    ::Shell_NotifyIconA(NIM_ADD, &icon);

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }

    ::Shell_NotifyIconA(NIM_DELETE, &icon);
    ::DestroyWindow(window);
    return 0;
}
