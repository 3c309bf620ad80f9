// How other programs reach the hidden main window: the installer finds it by
// a window class of its own and asks it to end with a registered message; a
// later start hands it its command line. The window lets these through
// even when the program runs with more rights than they do.
#pragma once

#include <windows.h>

#include <initializer_list>

// Registers the main window's class (the system's dialog class under the
// program's own name) before its first dialog is made; later calls do
// nothing.
void register_main_window_class();

// The message the installer and uninstaller post to ask the program to end.
UINT exit_request_message();

// Lets the messages reach the window from programs of lower integrity (a
// copy started with "Run as administrator" is otherwise deaf to an ordinary
// later start and to the installer).
void let_messages_through(HWND window, std::initializer_list<UINT> messages);
