// The floor for a second start: a program that loads the same system
// libraries as Clockmonger.exe, asks for one named mutex and ends. What a
// second start costs beyond this is the program's own doing.
#include <winsock2.h>

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Referenced, so the linker keeps every library the program loads.
    volatile auto common_controls = &::InitCommonControls;
    volatile auto shell = &::ShellExecuteA;
    volatile auto sockets = &::WSAStartup;
    volatile auto windows = &::EnumWindows;
    (void)common_controls;
    (void)shell;
    (void)sockets;
    (void)windows;
    HANDLE mutex = ::CreateMutexA(nullptr, FALSE, "Local\\Clockmonger-start-floor");
    ::CloseHandle(mutex);
    return 0;
}
