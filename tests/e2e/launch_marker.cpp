// A program for timers to launch: writes "launched.txt" into its working
// directory, "ran" and then the text of its arguments, so a test can see
// that it ran and how it was called.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    std::string text = "ran\r\n";
    text += arguments != nullptr ? arguments : "";
    HANDLE file = ::CreateFileA("launched.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
    return 0;
}
