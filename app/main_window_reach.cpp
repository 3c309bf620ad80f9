/*
 * Registers the main window's class, supplies the registered exit message and opens the window's
 * message filter. The class must exist before a dialog whose template names it is created.
 */
#include "app/main_window_reach.h"

#include "identity/window_names.h"

void register_main_window_class() {
    static const bool registered = [] {
        // A private dialog class must keep the dialog manager's window
        // procedure and extra bytes: copied from the system's own.
        WNDCLASSEXW dialog_class{};
        dialog_class.cbSize = sizeof dialog_class;
        if (!::GetClassInfoExW(nullptr, MAKEINTRESOURCEW(0x8002), &dialog_class)) {
            return false;
        }
        dialog_class.hInstance = ::GetModuleHandleW(nullptr);
        dialog_class.lpszClassName = L"" CLOCKMONGER_MAIN_WINDOW_CLASS;
        // A class that already exists counts as success, since the name is then usable.
        return ::RegisterClassExW(&dialog_class) != 0 ||
               ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    (void)registered;
}

UINT exit_request_message() {
    static const UINT message = ::RegisterWindowMessageA(CLOCKMONGER_EXIT_REQUEST_MESSAGE);
    return message;
}

void let_messages_through(HWND window, std::initializer_list<UINT> messages) {
    for (UINT message : messages) {
        // RegisterWindowMessage returns zero when it fails, so such a message is skipped.
        if (message != 0) {
            ::ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr);
        }
    }
}
