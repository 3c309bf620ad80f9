// One running program per settings file. Two programs on one file would
// each write their own timers back at exit, and the one that ends last wins.
// The first start claims a named mutex for the file and marks its main
// window with a property of the same name; a later start on the same file
// finds that window, asks it to tell the user, and ends without touching
// the file. A start in another folder has another file and runs on its own.
#pragma once

// The program names its settings file by full_path_of.
#include "basics/file_path.h"

#include <windows.h>

#include <optional>
#include <string>

// Posted to the running program's main window by a later start.
inline constexpr UINT WM_ALREADY_RUNNING = WM_APP + 2;

// The dwData of the WM_COPYDATA by which a later start hands the running
// program its command line (timers/command_line.h's pack_arguments). A
// window that handles WM_COPYDATA answers TRUE, and one that does not,
// FALSE; so the answer is the command's exit code plus command_ran, and 0
// still means the command was not taken (a foreign tag, or a program from
// before the command line).
inline constexpr ULONG_PTR command_line_data_tag = 0x436C6B43;
inline constexpr LRESULT command_ran = 0x100;

// The name for the settings file at path, resolved against the working
// directory and compared without regard to case.
std::string settings_instance_name(const std::string& path);

// The same name for a path full_path_of has already resolved. Resolving
// walks the folders on disk, which is felt at start if done twice.
std::string instance_name_of_full_path(const std::string& full_path);

// Claims the name for the rest of this process's life; false when another
// program (or an earlier claim of this process) holds it.
bool claim_instance(const std::string& name);

// Marks the window as the one later starts ask, or takes the mark away.
void mark_instance_window(HWND window, const std::string& name);
void unmark_instance_window(HWND window, const std::string& name);

// Posts WM_ALREADY_RUNNING to the window marked with the name, waiting up
// to wait_ms for it to appear (the running program may still be starting).
// True when it was told.
bool tell_running_instance(const std::string& name, DWORD wait_ms);

// Sends bytes with WM_COPYDATA, tagged with tag, to the window marked with
// the name, waiting up to wait_ms for it to appear, and waits up to
// answer_ms for the answer. Nothing when no window took the message in time.
std::optional<LRESULT> send_to_running_instance(const std::string& name, ULONG_PTR tag,
                                                const std::string& bytes, DWORD wait_ms,
                                                UINT answer_ms);
