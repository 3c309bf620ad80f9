// Starts a tray program and measures it from outside, as the shell would see
// it, for the footprint script:
//
//   footprint_probe.exe PROGRAM.exe WORKING_DIR [TIME_LIMIT_SECONDS [ARGUMENTS...]]
//
// starts the program with the arguments, prints "icon_ms N" once it has a
// top-level window with a tray icon (uID 0), then reads its input:
//
//   boxes N DUE_MS [MOST_OPEN]
//                   waits until N timers were told in message boxes of the
//                   program and prints "boxes_ms FIRST LAST": how many
//                   milliseconds after DUE_MS (wall clock, since 1970) the
//                   first and the N-th timer was told. A box tells one timer,
//                   or as many as its text starts with ("20 more timers ran
//                   out:"). A program that keeps at most MOST_OPEN boxes open
//                   tells the rest only as boxes are dismissed: whenever that
//                   many are open, the probe reads for a second, as a user
//                   would (the timers still firing meanwhile join the list),
//                   presses OK on the topmost box and waits for the next. The
//                   time from the start of that second until the next box
//                   shows is the user's and the window system's (under Wine
//                   without a window manager a box takes two seconds to go),
//                   so it is left out of the later timers' lateness.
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

// The text of a window of another process, as long as it is.
std::string window_text(HWND window) {
    DWORD_PTR length = 0;
    ::SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(std::min<std::size_t>(copied, length));
    return text;
}

// How many timers a box tells: the number its message starts with when it
// lists them ("20 more timers ran out:"), else one.
unsigned timers_told_by(HWND box) {
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char class_name[16] = {};
        ::GetClassNameA(child, class_name, sizeof class_name);
        if (::lstrcmpiA(class_name, "Static") != 0) {
            continue;
        }
        unsigned listed = 0;
        char rest[32] = {};
        if (std::sscanf(window_text(child).c_str(), "%u more timers ran out%31s", &listed, rest) ==
                2 &&
            listed > 0) {
            return listed;
        }
    }
    return 1;
}

struct box_search {
    DWORD process_id;
    // The program's visible boxes, topmost first.
    std::vector<HWND> shown;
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
    if (std::strcmp(class_name, "#32770") == 0) {
        search->shown.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> shown_boxes(DWORD process_id) {
    box_search search{process_id, {}};
    ::EnumWindows(note_box, reinterpret_cast<LPARAM>(&search));
    return search.shown;
}

// How long the probe reads a box before it dismisses it.
constexpr DWORD reading_ms = 1000;

// Presses OK on the box and waits until it has gone from the screen.
void dismiss(HWND box, double time_limit_ms) {
    const double pressed = now_ms();
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
    while (::IsWindow(box) && ::IsWindowVisible(box) && now_ms() - pressed < time_limit_ms) {
        ::Sleep(1);
    }
}

// When each of the first `count` timers was told, on the wall clock less
// the time left out for dismissing boxes; fewer when the time limit ran out
// first. most_open 0: the program shows every box without waiting.
std::vector<double> wait_for_timers_told(DWORD process_id, std::size_t count, unsigned most_open,
                                         double time_limit_ms) {
    std::vector<HWND> seen;
    std::vector<double> told_at;
    double left_out_ms = 0;
    // Since when the time is left out, while a dismissal waits for the next
    // box; negative when none does.
    double leaving_out_since = -1;
    const double started = now_ms();
    while (told_at.size() < count && now_ms() - started < time_limit_ms) {
        const std::vector<HWND> shown = shown_boxes(process_id);
        for (HWND box : shown) {
            if (std::find(seen.begin(), seen.end(), box) != seen.end()) {
                continue;
            }
            if (leaving_out_since >= 0) {
                left_out_ms += now_ms() - leaving_out_since;
                leaving_out_since = -1;
            }
            seen.push_back(box);
            told_at.insert(told_at.end(), timers_told_by(box), wall_clock_ms() - left_out_ms);
        }
        if (told_at.size() >= count) {
            break;
        }
        if (most_open > 0 && leaving_out_since < 0 && shown.size() >= most_open) {
            leaving_out_since = now_ms();
            ::Sleep(reading_ms);
            dismiss(shown.front(), time_limit_ms);
            continue;
        }
        ::Sleep(1);
    }
    return told_at;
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
        unsigned most_open = 0;
        if (std::sscanf(line, "boxes %u %lf %u", &count, &due_ms, &most_open) >= 2 && count > 0) {
            const std::vector<double> seen_at =
                wait_for_timers_told(process.dwProcessId, count, most_open, time_limit_ms);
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
