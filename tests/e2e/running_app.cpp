/*
 * Drives one real copy of the program for a test, in a folder whose files outlive the process, so
 * that a kill or restart finds what the last run wrote. The constructor writes the settings and
 * starts the program; reach_tray then waits for the main window and its icon and keeps the handle
 * in main, which the clicks are posted to. Menu actions all go through use_menu, and dialogs are
 * found by polling the process's visible windows. A wait that runs out comes back as a failed
 * assertion or a null window, so callers must check each step.
 */
#include "running_app.h"

#include "app/resource.h"

#include <utility>

namespace e2e {

namespace {
// The class names Windows itself gives to dialogs, message boxes among them, and to popup menus.
const char* const dialog_class = "#32770";
const char* const menu_class = "#32768";
const char* const main_title = "Clockmonger";
} // namespace

// Each key carries the timer's number and each line its own line end, so results can be joined
// with + to each other and to further settings. Number 2, "Egg" and "6m" give TimerName2=Egg,
// TimerTime2=6m and so on; an empty program still writes its key.
std::string stored_timer(int number, const std::string& name, const std::string& time,
                         const std::string& message, const std::string& program) {
    const std::string n = std::to_string(number);
    return "TimerName" + n + "=" + name + "\r\nTimerTime" + n + "=" + time + "\r\nTimerMsg" + n +
           "=" + message + "\r\nTimerProgram" + n + "=" + program + "\r\n";
}

running_app::running_app(const std::string& ini, const std::string& exe,
                         const std::string& arguments) {
    // The file must be there before the process starts, or the program would start without these
    // settings.
    write_file(dir.file("Clockmonger.ini"), ini);
    app = std::make_unique<program>(exe, dir.path().string(), arguments);
}

// Runs another copy in the same folder to its end and gives its exit code. STILL_ACTIVE, which is
// 259, stands for a copy that did not start or did not end, so a caller testing for 0 takes it as
// a failure.
DWORD running_app::later_start(const std::string& arguments) const {
    program later(clockmonger_exe(), dir.path().string(), arguments);
    if (!later.started() || !later.wait_for_exit()) {
        return STILL_ACTIVE;
    }
    return later.exit_code();
}

::testing::AssertionResult running_app::wait_until_idle_timer_known(const std::string& name) const {
    // Were it gone, the later start would become the running copy itself.
    if (!app->running()) {
        return ::testing::AssertionFailure() << "the program is not running";
    }
    // Each try starts a whole process and waits for it; any code other than 0 only leads to
    // another try until the wait runs out.
    if (!wait_until([&] { return later_start("/stop " + name) == 0; })) {
        return ::testing::AssertionFailure() << "the program knows no idle timer named " << name;
    }
    return ::testing::AssertionSuccess();
}

// Clears main along with the process, so that use_menu looks for the next window instead of
// clicking on a dead handle.
void running_app::kill() {
    app.reset();
    main = nullptr;
}

::testing::AssertionResult running_app::restart() {
    // The old copy must be gone first, since a second start in the same folder ends at once. The
    // new one is the standard program without arguments, whatever the constructor was given.
    kill();
    app = std::make_unique<program>(clockmonger_exe(), dir.path().string());
    return reach_tray();
}

::testing::AssertionResult running_app::reach_tray() {
    if (!app->started()) {
        return ::testing::AssertionFailure()
               << "could not start the program (error " << app->start_error() << ")";
    }
    // The search stores its result in main, which the icon check below needs.
    if (!wait_until([&] { return (main = main_dialog()) != nullptr; })) {
        return ::testing::AssertionFailure() << "no main dialog";
    }
    if (!wait_until([&] { return tray_icon_exists(main); })) {
        return ::testing::AssertionFailure() << "no tray icon";
    }
    return ::testing::AssertionSuccess();
}

HWND running_app::main_dialog() const {
    for (HWND window : app->windows(main_window_class, main_title)) {
        // The main window is the hidden one; a visible window with the same class and title is
        // passed over.
        if (!::IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

// Looks the window up again rather than using main, so it gives false once the window is gone.
bool running_app::icon_shown() const {
    HWND dialog = main_dialog();
    return dialog != nullptr && tray_icon_exists(dialog);
}

HWND running_app::visible_box(const std::string& title) const {
    const auto shown = app->windows(dialog_class, title.c_str(), true);
    // Several boxes may share a title, as a repeating timer's do; one of them is returned.
    return shown.empty() ? nullptr : shown.front();
}

HWND running_app::wait_for_box(const std::string& title) const {
    HWND found = nullptr;
    // When the wait runs out, found holds the null of the last try, so the wait's own result isn't
    // needed.
    wait_until([&] { return (found = visible_box(title)) != nullptr; });
    return found;
}

HWND running_app::box_with_text(const std::string& text) const {
    for (HWND window : app->windows(dialog_class, nullptr, true)) {
        for (const auto& shown : static_texts(window)) {
            // The whole text must match, not a part of it. The title is left open, which tells
            // apart boxes that share one.
            if (shown == text) {
                return window;
            }
        }
    }
    return nullptr;
}

HWND running_app::wait_for_box_with_text(const std::string& text) const {
    HWND found = nullptr;
    wait_until([&] { return (found = box_with_text(text)) != nullptr; });
    return found;
}

bool running_app::menu_open() const {
    return app->find_window(menu_class, nullptr, true) != nullptr;
}

::testing::AssertionResult running_app::use_menu(const std::vector<WORD>& keys) {
    if (main == nullptr && !wait_until([&] { return (main = main_dialog()) != nullptr; })) {
        return ::testing::AssertionFailure() << "no main dialog";
    }
    post_tray_click(main, WM_RBUTTONDOWN);
    // Keys sent before the menu is up would go to whatever window has the focus.
    if (!wait_until([&] { return menu_open(); })) {
        return ::testing::AssertionFailure() << "the tray menu did not open";
    }
    send_keys(keys);
    // The keys must end with one that closes the menu, such as Return on an item; otherwise this
    // wait runs out and the call fails.
    if (!wait_until([&] { return !menu_open(); })) {
        return ::testing::AssertionFailure() << "the tray menu did not close";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult running_app::toggle_timer_item(int position) {
    // Up from no selection: Exit, Stopwatch, New timer, Timers. Right opens the submenu
    // on its first item.
    std::vector<WORD> keys = {VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT};
    // One Down for each place below the first: position 0 adds none, position 2 adds two. It must
    // not be negative, as the cast would make it a huge count.
    keys.insert(keys.end(), static_cast<size_t>(position), VK_DOWN);
    keys.push_back(VK_RETURN);
    return use_menu(keys);
}

HWND running_app::open_timers_window() {
    // Up from no selection: Exit, Stopwatch, New timer, Timers, Countdown window,
    // Manage timers.
    if (!use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN})) {
        return nullptr;
    }
    return wait_for_box("Timers");
}

::testing::AssertionResult running_app::add_timer_in_window(HWND window, const std::string& time,
                                                            const std::wstring& name,
                                                            const std::wstring& message) {
    press_button(window, IDC_ADD);
    HWND dialog = wait_for_box("Timer");
    if (dialog == nullptr) {
        return ::testing::AssertionFailure() << "no Timer dialog";
    }
    // The time is widened so that all three pairs have the same type, which the braced list needs.
    for (const auto& [field, text] : {std::pair{IDC_TIME, wide_from_utf8(time)},
                                      std::pair{IDC_NAME, name}, std::pair{IDC_MESSAGE, message}}) {
        if (auto typed = type_into(dialog_item(dialog, field), text); !typed) {
            return typed;
        }
    }
    return dismiss(dialog, IDOK);
}

// Reads the file on disk, so a change the program has not saved yet doesn't show.
std::map<std::string, std::string> running_app::stored_settings() const {
    return ini_settings(read_file(dir.file("Clockmonger.ini")));
}

::testing::AssertionResult running_app::save_quick_timer(const std::string& name) {
    // Needs main to be set already, by reach_tray for instance; unlike use_menu, it doesn't look
    // for the window.
    post_tray_click(main, WM_LBUTTONDOWN);
    HWND dialog = wait_for_box("New timer");
    if (dialog == nullptr) {
        return ::testing::AssertionFailure() << "no New timer dialog";
    }
    if (auto typed = type_into(dialog_item(dialog, IDC_TIME), L"9m"); !typed) {
        return typed;
    }
    if (auto typed = type_into(dialog_item(dialog, IDC_NAME), wide_from_utf8(name)); !typed) {
        return typed;
    }
    ::SendMessageA(dialog_item(dialog, IDC_SAVE), BM_SETCHECK, BST_CHECKED, 0);
    if (auto gone = dismiss(dialog, IDOK); !gone) {
        return gone;
    }
    // The question repeats the time typed above, 9m as "9 mins", so the two texts must change
    // together.
    HWND question = wait_for_box_with_text("Set a timer to 9 mins?");
    if (question == nullptr) {
        return ::testing::AssertionFailure() << "no question";
    }
    return dismiss(question, IDYES);
}

::testing::AssertionResult running_app::quit() {
    // Leaves app in place, so the exit code can still be read, and main unchanged until restart or
    // kill clears it.
    app->post_quit();
    if (!app->wait_for_exit()) {
        return ::testing::AssertionFailure() << "the program did not end";
    }
    return ::testing::AssertionSuccess();
}

} // namespace e2e
