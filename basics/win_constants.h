// The few Win32 message-box and show-window constants the portable code
// needs. The Windows build takes them from the platform headers; other builds
// get the same values here.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
constexpr unsigned MB_OK = 0x00000000;
constexpr unsigned MB_OKCANCEL = 0x00000001;
constexpr unsigned MB_YESNO = 0x00000004;
constexpr unsigned MB_RETRYCANCEL = 0x00000005;
constexpr unsigned MB_ICONWARNING = 0x00000030;
constexpr unsigned MB_ICONINFORMATION = 0x00000040;
constexpr unsigned MB_SYSTEMMODAL = 0x00001000;
constexpr unsigned MB_SETFOREGROUND = 0x00010000;
constexpr unsigned MB_TOPMOST = 0x00040000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNORMAL = 1;
#endif
