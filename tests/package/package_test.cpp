// The release downloads, used the way a Windows user would: the installer
// run silently into a fresh Wine prefix, the installed program started from
// its shortcut's folder, the uninstaller run silently; and the portable zip,
// unpacked, started from its own folder.
#include "harness.h"

#include "identity/version.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#ifndef CLOCKMONGER_SETUP_EXE
#error "CLOCKMONGER_SETUP_EXE must name the built installer"
#endif
#ifndef CLOCKMONGER_PORTABLE_DIR
#error "CLOCKMONGER_PORTABLE_DIR must name the folder the zip was unpacked into"
#endif

namespace {

// Opened under HKEY_CURRENT_USER by the helpers below, since the installation is for one user.
const char* const uninstall_key =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Clockmonger";

// The update check stays off, so no test reaches the network; the timer's
// missing lists are what the program fills in when it writes the file.
const std::string user_ini = "[Settings]\r\nCheckForUpdatesAtStartup=false\r\n"
                             "TimerName1=Tea\r\nTimerTime1=4m\r\n";

// The path comes without a backslash at its end, so callers add one before a name. The buffer
// starts zeroed and therefore always holds a terminated string.
std::string folder(int csidl) {
    char path[MAX_PATH] = {};
    ::SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// True for folders as well as files; the tests ask about both.
bool exists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A file that cannot be opened reads as empty, so callers cannot tell it from one without
// contents.
std::string read_file(const std::string& path) {
    // Sharing for reading only makes the open fail while another process has the file open for
    // writing. The tests therefore read the INI file after the program has ended.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "";
    }
    std::string bytes(::GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    ::CloseHandle(file);
    // Cuts the string to what was really read, or the rest would stay as NUL bytes.
    bytes.resize(got);
    return bytes;
}

// Replaces an existing file but does not create its folder, which must be there already.
void write_file(const std::string& path, const std::string& bytes) {
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // Leaves only this function when it fails; the test that called it goes on with the failure
    // recorded.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

// Windows paths ignore case, so the same folder may come back in another spelling.
bool same_path(const std::string& a, const std::string& b) {
    return _stricmp(a.c_str(), b.c_str()) == 0;
}

// Runs a program with arguments to its end; its exit code, or -1.
long run(const std::string& exe, const std::string& arguments) {
    // The program's path is repeated in quotes as the first argument, so blanks in it do not split
    // it. It is a string of its own because CreateProcessA takes a writable buffer.
    std::string command_line = "\"" + exe + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &info)) {
        return -1;
    }
    // Stays at -1 if the program has not ended within 120000 ms, two minutes, so callers that
    // expect 0 see a hang as a failure.
    DWORD code = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(info.hProcess, 120000) == WAIT_OBJECT_0) {
        ::GetExitCodeProcess(info.hProcess, &code);
    }
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    // long has 32 bits on Windows, so the value 0xFFFFFFFF comes back as -1.
    return static_cast<long>(code);
}

// The two strings mean something only when loaded is true; otherwise they are empty.
struct shortcut {
    bool loaded = false;
    std::string target, working_dir;
};

// Loads the .lnk file through the shell's own link object, so the test sees what the shell would
// start. COM must already be initialized on this thread, which com_apartment does.
shortcut read_shortcut(const std::string& path) {
    shortcut result;
    IShellLinkA* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link)))) {
        return result;
    }
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        // IPersistFile takes a wide path. Each char is widened by itself, which holds for ASCII
        // paths.
        std::wstring wide(path.begin(), path.end());
        if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ))) {
            char text[MAX_PATH] = {};
            link->GetPath(text, MAX_PATH, nullptr, 0);
            result.target = text;
            char dir[MAX_PATH] = {};
            link->GetWorkingDirectory(dir, MAX_PATH);
            result.working_dir = dir;
            result.loaded = true;
        }
        file->Release();
    }
    link->Release();
    return result;
}

// Any failure to open the key counts as no entry, and only an opened key is closed.
bool uninstall_entry_exists() {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, uninstall_key, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(key);
    return true;
}

// Returns a visible marker instead of an empty string, so a failed comparison shows that nothing
// was read. A value of another type, or one that does not fit the 512 bytes, gives the marker too.
std::string uninstall_value(const char* name) {
    char value[512] = {};
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, uninstall_key, name, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS) {
        return "(missing)";
    }
    return value;
}

// The program's hidden main dialog.
HWND main_dialog(const e2e::program& app) {
    // Class and caption may match several windows, so the first one that is not visible is taken.
    for (HWND window : app.windows(e2e::main_window_class, "Clockmonger")) {
        if (!::IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

// Checks three stages in order, each with its own message: the process started, its main dialog
// exists, its tray icon exists. A later stage needs the result of the one before.
testing::AssertionResult reaches_tray(const e2e::program& app) {
    if (!app.started()) {
        return testing::AssertionFailure()
               << "could not start the program (error " << app.start_error() << ")";
    }
    HWND main = nullptr;
    // The condition also stores the window it finds, because the wait for the tray icon needs that
    // handle.
    if (!e2e::wait_until([&] { return (main = main_dialog(app)) != nullptr; })) {
        return testing::AssertionFailure() << "no main dialog";
    }
    if (!e2e::wait_until([&] { return e2e::tray_icon_exists(main); })) {
        return testing::AssertionFailure() << "no tray icon";
    }
    return testing::AssertionSuccess();
}

// googletest calls SetUp before the first test and TearDown after the last, so one initialization
// serves each use of read_shortcut.
class com_apartment : public testing::Environment {
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }
};
// The variable exists so that the registration runs before main starts the tests. googletest owns
// the object and deletes it, so it must not be deleted here.
const auto* const com = testing::AddGlobalTestEnvironment(new com_apartment);

TEST(Installer, InstallsForTheUserStartsInTheUserFolderAndUninstallsKeepingTheTimers) {
    const std::string program_dir = folder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Clockmonger";
    const std::string exe = program_dir + "\\Clockmonger.exe";
    const std::string data_dir = folder(CSIDL_APPDATA) + "\\Clockmonger";
    const std::string menu_link = folder(CSIDL_PROGRAMS) + "\\Clockmonger.lnk";
    const std::string startup_link = folder(CSIDL_STARTUP) + "\\Clockmonger.lnk";
    // Stops before the installer runs, because files from an earlier installation could hide ones
    // it failed to write.
    ASSERT_FALSE(exists(program_dir)) << "the prefix is not fresh";

    // /AUTOSTART is what adds the shortcut in the startup folder; the next test installs without
    // it and expects none.
    ASSERT_EQ(run(e2e::windows_path(CLOCKMONGER_SETUP_EXE), "/S /AUTOSTART"), 0);

    for (const char* name : {"Clockmonger.exe", "README.txt", "LICENSE", "Uninstall.exe"}) {
        EXPECT_TRUE(exists(program_dir + "\\" + name)) << name;
    }
    // Both shortcuts start the program in the user's own writable folder.
    for (const std::string& link : {menu_link, startup_link}) {
        SCOPED_TRACE(link);
        shortcut found = read_shortcut(link);
        ASSERT_TRUE(found.loaded);
        EXPECT_PRED2(same_path, found.target, exe);
        EXPECT_PRED2(same_path, found.working_dir, data_dir);
    }
    // An ASSERT because the INI file is written into this folder below, and write_file would not
    // create it.
    ASSERT_TRUE(exists(data_dir));
    // The Apps & features entry.
    EXPECT_EQ(uninstall_value("DisplayName"), "Clockmonger");
    EXPECT_EQ(uninstall_value("DisplayVersion"), CLOCKMONGER_VERSION_TEXT);
    EXPECT_EQ(uninstall_value("Publisher"), "The Clockmonger developers");
    // Only the path is in quotes; the switch stands after them, or it would be taken as part of
    // the file name.
    EXPECT_EQ(uninstall_value("QuietUninstallString"), "\"" + program_dir + "\\Uninstall.exe\" /S");
    DWORD size_kb = 0;
    DWORD size = sizeof size_kb;
    EXPECT_EQ(::RegGetValueA(HKEY_CURRENT_USER, uninstall_key, "EstimatedSize", RRF_RT_REG_DWORD,
                             nullptr, &size_kb, &size),
              ERROR_SUCCESS);
    EXPECT_GT(size_kb, 100u) << "the program alone is larger";

    // Started as its shortcut starts it, the program keeps its INI file in
    // the user's folder.
    write_file(data_dir + "\\Clockmonger.ini", user_ini);
    // The second argument is the same folder the shortcuts were found to name as their working
    // folder.
    e2e::program app(exe, data_dir);
    ASSERT_TRUE(reaches_tray(app));

    // The uninstaller ends the running program first; the program writes
    // its settings as it ends.
    ASSERT_EQ(run(program_dir + "\\Uninstall.exe", "/S"), 0);
    EXPECT_TRUE(app.wait_for_exit(30000)) << "the uninstaller left the program running";
    // The uninstaller runs on from a copy of itself in the temporary folder.
    EXPECT_TRUE(e2e::wait_until([&] { return !exists(program_dir); }, 60000))
        << "the program folder is still there";
    // Waited for, since the uninstaller's copy may still be at work after the process started
    // above has ended.
    EXPECT_TRUE(e2e::wait_until([&] { return !uninstall_entry_exists(); }, 10000));
    EXPECT_FALSE(exists(menu_link));
    EXPECT_FALSE(exists(startup_link));

    const auto settings = e2e::ini_settings(read_file(data_dir + "\\Clockmonger.ini"));
    EXPECT_EQ(settings.count("TimerName1"), 1u) << "the timers were not kept";
    // user_ini has no TimerProgram1, so finding it proves that the program itself wrote the file
    // and that the test is not just reading back its own text.
    EXPECT_EQ(settings.count("TimerProgram1"), 1u) << "the program did not write its file there";
    EXPECT_FALSE(exists(program_dir + "\\Clockmonger.ini"));
}

// The test above may leave its INI file behind; write_file replaces it, so that does not matter
// here.
TEST(Installer, UninstallingWithRemoveTimersTakesTheIniFileToo) {
    const std::string program_dir = folder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Clockmonger";
    const std::string data_dir = folder(CSIDL_APPDATA) + "\\Clockmonger";
    ASSERT_EQ(run(e2e::windows_path(CLOCKMONGER_SETUP_EXE), "/S"), 0);
    ASSERT_TRUE(exists(program_dir + "\\Clockmonger.exe"));
    EXPECT_FALSE(exists(folder(CSIDL_STARTUP) + "\\Clockmonger.lnk")) << "sign-in start is opt-in";
    write_file(data_dir + "\\Clockmonger.ini", user_ini);
    // What else of the user's timers the folder may hold: the copy an end
    // that could not save left, and copies killed saves left.
    write_file(data_dir + "\\Clockmonger.ini.unsaved", user_ini);
    write_file(data_dir + "\\Clockmonger.ini.~4242-0.tmp", user_ini);
    // Belongs to another file than the INI, so removing only names that begin with Clockmonger.ini
    // would leave it, and the folder with it.
    write_file(data_dir + "\\Clockmonger.running.~4242-0.tmp", "Clockmonger running timers 1\n");

    ASSERT_EQ(run(program_dir + "\\Uninstall.exe", "/S /REMOVETIMERS"), 0);
    EXPECT_TRUE(e2e::wait_until([&] { return !exists(program_dir); }, 60000));
    // The folder being gone covers all four files written above in one check.
    EXPECT_TRUE(e2e::wait_until([&] { return !exists(data_dir); }, 10000))
        << "the INI file or its folder is still there";
}

TEST(PortableZip, TheUnpackedProgramKeepsItsIniBesideItself) {
    const std::string dir = e2e::windows_path(CLOCKMONGER_PORTABLE_DIR);
    for (const char* name : {"Clockmonger.exe", "README.txt", "LICENSE"}) {
        EXPECT_TRUE(exists(dir + "\\" + name)) << name;
    }
    // Written before the start, so the program finds its timer and the switched-off update check
    // when it reads its settings.
    write_file(dir + "\\Clockmonger.ini", user_ini);
    e2e::program app(dir + "\\Clockmonger.exe", dir);
    ASSERT_TRUE(reaches_tray(app));
    app.post_quit();
    // The settings are written as the program ends, so the file must not be read before the
    // process is gone.
    ASSERT_TRUE(app.wait_for_exit());
    const auto settings = e2e::ini_settings(read_file(dir + "\\Clockmonger.ini"));
    EXPECT_EQ(settings.count("TimerProgram1"), 1u) << "the program did not write its file there";
}

} // namespace
