// The floor: the least a tray program can be. It initialises the common
// controls as the program must (its manifest asks for version 6), shows one
// tray icon on a hidden window and waits for the quit message. Whatever
// Clockmonger costs beyond this is its own.
//
//   footprint_floor.exe [boxes N DUE]
//
// With "boxes", it also arms N timers on its window, all due at DUE (whole
// seconds since 1970), and shows for each the top-most box Clockmonger shows
// for a timer that ran out: the least a program can do to put N boxes up on
// time from one GUI thread.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

namespace {

constexpr UINT tray_message = WM_APP + 1;

// The type of Clockmonger's expiry box.
constexpr UINT expiry_box_type =
    MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND | MB_TOPMOST;

long long wall_clock_ms() {
    FILETIME stamp;
    ::GetSystemTimePreciseAsFileTime(&stamp);
    const unsigned long long ticks =
        (static_cast<unsigned long long>(stamp.dwHighDateTime) << 32) | stamp.dwLowDateTime;
    // From 100 ns steps since 1601 to milliseconds since 1970.
    return static_cast<long long>(ticks / 10000) - 11644473600000LL;
}

LRESULT CALLBACK floor_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_TIMER) {
        // Each fires once. The box's own message loop delivers the next
        // timer, so later boxes nest inside earlier ones, as in the program.
        ::KillTimer(window, wparam);
        const auto number = static_cast<unsigned>(wparam);
        char text[32];
        char caption[32];
        ::wsprintfA(text, "Timer %u is due", number);
        ::wsprintfA(caption, "Floor - Timer %u", number);
        ::MessageBoxA(nullptr, text, caption, expiry_box_type);
        return 0;
    }
    return ::DefWindowProcA(window, message, wparam, lparam);
}

// The next blank-separated number in the text; false when there is none.
// Read by hand: the readers of the C and C++ libraries
// would grow the floor's file and memory, which are figures of the table.
bool next_number(const char*& text, long long& value) {
    while (*text == ' ') {
        ++text;
    }
    if (*text < '0' || *text > '9') {
        return false;
    }
    value = 0;
    while (*text >= '0' && *text <= '9') {
        value = value * 10 + (*text++ - '0');
    }
    return true;
}

// "boxes N DUE": arms timers 1 to N for DUE, to the millisecond.
void arm_boxes(HWND window, const char* command_line) {
    while (*command_line == ' ') {
        ++command_line;
    }
    const char keyword[] = "boxes ";
    for (const char* k = keyword; *k != '\0'; ++k, ++command_line) {
        if (*command_line != *k) {
            return;
        }
    }
    long long count = 0;
    long long due = 0;
    if (!next_number(command_line, count) || !next_number(command_line, due)) {
        return;
    }
    const long long left = due * 1000 - wall_clock_ms();
    const auto elapse = static_cast<UINT>(left > 0 ? left : 0);
    for (long long id = 1; id <= count; ++id) {
        ::SetTimer(window, static_cast<UINT_PTR>(id), elapse, nullptr);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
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
    arm_boxes(window, command_line);

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }

    ::Shell_NotifyIconA(NIM_DELETE, &icon);
    ::DestroyWindow(window);
    return 0;
}
