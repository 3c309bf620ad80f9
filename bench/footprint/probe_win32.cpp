// Starts a tray program and measures it from outside, as the shell would see
// it, for the footprint script:
//
//   footprint_probe.exe PROGRAM.exe WORKING_DIR [TIME_LIMIT_SECONDS [ARGUMENTS...]]
//
// starts the program with the arguments, prints "icon_ms N" once it has a
// top-level window with a tray icon (uID 0), then reads its input:
//
//   boxes N DUE_MS  waits for N message boxes of the program to show and
//                   prints "boxes_ms FIRST LAST": how many milliseconds after
//                   DUE_MS (wall clock, since 1970) the first and the N-th
//                   appeared.
//   quit            posts the quit message to the program's GUI thread and
//                   prints "exit_ms N" once the process has ended.
//
// A program that gives no icon, not all its boxes or does not end within
// the time limit (600 s unless given) is reported as "timeout" (and ended,
// but for boxes); one that ends before showing its icon is reported as
// "ended". After boxes, a program is given only a few seconds to end: under
// Wine without a window manager each box takes two seconds to go, and the
// exit of those runs is no figure of the table.
// Memory is measured from the Linux side: Wine reports no private bytes of
// another process.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double now_ms() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER count;
    ::QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Asks the shell for a change of nothing, which succeeds only for an
// existing icon.
bool has_tray_icon(HWND owner) {
    NOTIFYICONDATAA record{};
    record.cbSize = sizeof record;
    record.hWnd = owner;
    record.uID = 0;
    return ::Shell_NotifyIconA(NIM_MODIFY, &record) != FALSE;
}

struct icon_search {
    DWORD process_id;
    bool found;
};

BOOL CALLBACK check_window(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<icon_search*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->process_id && has_tray_icon(window)) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

bool icon_shown(DWORD process_id) {
    icon_search search{process_id, false};
    ::EnumWindows(check_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The wall clock the programs arm their timers by, in milliseconds since
// 1970.
double wall_clock_ms() {
    FILETIME stamp;
    ::GetSystemTimePreciseAsFileTime(&stamp);
    const unsigned long long ticks =
        (static_cast<unsigned long long>(stamp.dwHighDateTime) << 32) | stamp.dwLowDateTime;
    return static_cast<double>(ticks) / 10000.0 - 11644473600000.0;
}

struct box_search {
    DWORD process_id;
    std::vector<HWND>* seen;
    double now;
    std::vector<double>* seen_at;
};

// A box is a visible top-level dialog of the process. The programs' own
// main windows stay hidden, so visibility tells the boxes from them.
BOOL CALLBACK note_box(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<box_search*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->process_id || !::IsWindowVisible(window)) {
        return TRUE;
    }
    char class_name[16] = {};
    ::GetClassNameA(window, class_name, sizeof class_name);
    if (std::strcmp(class_name, "#32770") != 0) {
        return TRUE;
    }
    if (std::find(search->seen->begin(), search->seen->end(), window) == search->seen->end()) {
        search->seen->push_back(window);
        search->seen_at->push_back(search->now);
    }
    return TRUE;
}

// When each of the first `count` boxes was first seen; fewer when the time
// limit ran out first.
std::vector<double> wait_for_boxes(DWORD process_id, std::size_t count, double time_limit_ms) {
    std::vector<HWND> seen;
    std::vector<double> seen_at;
    const double started = now_ms();
    while (seen.size() < count && now_ms() - started < time_limit_ms) {
        box_search search{process_id, &seen, wall_clock_ms(), &seen_at};
        ::EnumWindows(note_box, reinterpret_cast<LPARAM>(&search));
        if (seen.size() < count) {
            ::Sleep(1);
        }
    }
    return seen_at;
}

// How long a program that shows boxes gets to end before it is ended: one
// box goes in time.
constexpr double box_exit_grace_ms = 3000.0;

// Ends the program and waits until it has gone, so that the next run in its
// folder does not meet it.
void end_program(HANDLE process) {
    ::TerminateProcess(process, 99);
    ::WaitForSingleObject(process, 10000);
}

void say(const char* key, double value) {
    std::printf("%s %.3f\n", key, value);
    std::fflush(stdout);
}

// Under Wine without a window manager the shell's tray window is mapped
// while it holds an icon and unmapped when its last one goes, and the
// unmapping waits two seconds for a window manager that never answers. The
// probe keeps an icon of its own in the tray for its whole run, so neither
// program's start nor exit pays for that.
void hold_tray_open() {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = ::DefWindowProcA;
    window_class.hInstance = ::GetModuleHandleA(nullptr);
    window_class.lpszClassName = "FootprintProbe";
    ::RegisterClassA(&window_class);
    NOTIFYICONDATAA record{};
    record.cbSize = sizeof record;
    record.hWnd = ::CreateWindowExA(0, window_class.lpszClassName, "Probe", WS_OVERLAPPED, 0, 0, 0,
                                    0, nullptr, nullptr, window_class.hInstance, nullptr);
    record.uID = 0;
    record.uFlags = NIF_ICON;
    record.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    ::Shell_NotifyIconA(NIM_ADD, &record);
    // Never deleted: the icon goes with the probe's window at its exit, and
    // the next run finds the tray still mapped.
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: footprint_probe PROGRAM.exe WORKING_DIR "
                             "[TIME_LIMIT_SECONDS [ARGUMENTS...]]\n");
        return 2;
    }
    const double time_limit_ms = 1000.0 * (argc >= 4 ? std::atof(argv[3]) : 600.0);
    hold_tray_open();
    std::string command_line = std::string("\"") + argv[1] + "\"";
    // Passed on as they are: the footprint script's hold no blanks.
    for (int i = 4; i < argc; ++i) {
        command_line += std::string(" ") + argv[i];
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double started = now_ms();
    if (!::CreateProcessA(argv[1], command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          argv[2], &startup, &process)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", argv[1], ::GetLastError());
        return 1;
    }
    // A poll every millisecond: a start takes a few hundred of them, so a
    // coarser poll would blur the figure.
    while (!icon_shown(process.dwProcessId)) {
        if (::WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
            std::printf("ended\n");
            std::fflush(stdout);
            return 1;
        }
        if (now_ms() - started > time_limit_ms) {
            std::printf("timeout\n");
            std::fflush(stdout);
            end_program(process.hProcess);
            return 1;
        }
    }
    say("icon_ms", now_ms() - started);

    double exit_limit_ms = time_limit_ms;
    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        unsigned count = 0;
        double due_ms = 0;
        if (std::sscanf(line, "boxes %u %lf", &count, &due_ms) == 2 && count > 0) {
            const std::vector<double> seen_at =
                wait_for_boxes(process.dwProcessId, count, time_limit_ms);
            if (seen_at.size() < count) {
                std::printf("timeout\n");
            } else {
                std::printf("boxes_ms %.3f %.3f\n", seen_at.front() - due_ms,
                            seen_at[count - 1] - due_ms);
            }
            std::fflush(stdout);
            exit_limit_ms = std::min(time_limit_ms, box_exit_grace_ms);
            continue;
        }
        if (std::strncmp(line, "quit", 4) == 0) {
            const double asked = now_ms();
            ::PostThreadMessageA(process.dwThreadId, WM_QUIT, 0, 0);
            if (::WaitForSingleObject(process.hProcess, static_cast<DWORD>(exit_limit_ms)) !=
                WAIT_OBJECT_0) {
                std::printf("timeout\n");
                std::fflush(stdout);
                end_program(process.hProcess);
                return 1;
            }
            say("exit_ms", now_ms() - asked);
            return 0;
        }
    }
    end_program(process.hProcess);
    return 1;
}
