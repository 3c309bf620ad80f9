// "Start with Windows": Clockmonger starts at sign-in through a shortcut
// Clockmonger.lnk in the user's Startup folder, the same one the installer's
// option makes and its uninstaller removes. The program reads the settings
// file of the folder it is started in, so the shortcut names both the exe
// and the folder it works in. The shortcut is read and written through the
// shell's link object; the COM library behind it is loaded at the first use.
#pragma once

#include <optional>
#include <string>

// What a shortcut starts: the program and the folder it starts in.
struct shortcut_t {
    std::wstring target;
    std::wstring working_folder;
};

// The sign-in shortcut's path; empty when the system names no Startup
// folder.
std::wstring startup_shortcut_path();

// The shortcut at path; nothing when there is none or it cannot be read.
std::optional<shortcut_t> read_shortcut(const std::wstring& path);
// Writes (or replaces) the shortcut; false when it could not.
bool write_shortcut(const std::wstring& path, const shortcut_t& shortcut);

// This copy: the running exe and the current folder.
shortcut_t this_copy();

// Whether two shortcuts start the same program in the same folder: paths
// compared as the file system does (case, a trailing backslash, short
// names).
bool same_start(const shortcut_t& a, const shortcut_t& b);

// Where the shell keeps the user's own word on each shortcut of the Startup
// folder (Task Manager's and Settings' start-up switch): under this key of
// the user's registry, a binary value named after the shortcut's file. The
// switch turned off leaves the shortcut in place and sets the lowest bit of
// the value's first byte (02 or 06 on, 03 or 07 off; the eight bytes after
// the first four date the switch). No value: on.
inline constexpr wchar_t startup_approval_key[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";
inline constexpr wchar_t startup_approval_value[] = L"Clockmonger.lnk";

// Whether the user has turned the sign-in shortcut off in the shell.
bool startup_turned_off();

// The menu item's check mark: the sign-in shortcut starts this copy and the
// user has not turned it off in the shell.
bool starts_with_windows();

// The menu item's action. Checked: removes the shortcut. Unchecked: writes
// it for this copy, and takes back a turning off in the shell, which would
// otherwise keep the new shortcut from starting anything; one that starts
// another copy is replaced only after the user says Yes to "Clockmonger
// already starts at sign-in from <folder>. Start this copy instead?". A
// failure is told in a notice.
void toggle_start_with_windows();
