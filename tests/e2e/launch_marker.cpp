// A program for timers to launch: writes "launched.txt" into its working
// directory, "ran" and then the text of its arguments, so a test can see
// that it ran and how it was called. The file appears whole: it is written
// under another name first, so a test that sees it never reads it half done.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    std::string text = "ran\r\n";
    text += arguments != nullptr ? arguments : "";
    HANDLE file = ::CreateFileA("launched.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
    return ::MoveFileExA("launched.tmp", "launched.txt", MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
