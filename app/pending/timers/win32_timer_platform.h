/*
 * Declares the timer platform's installation on a window, with a notice callback.
 */
#pragma once

#include <windows.h>

#include <string>

using timer_notice_fn = void (*)(const std::string& text);
void install_win32_timer_platform(HWND window, timer_notice_fn show_notice);
