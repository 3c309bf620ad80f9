#include "app/countdown_window.h"

#include "app/resource.h"
#include "app/tray_tip_ticker.h"
#include "app/window_dpi.h"
#include "basics/text.h"
#include "basics/window_place.h"
#include "gui/minimfc/window_text.h"
#include "settings/app_settings.h"
#include "timers/countdown_rows.h"
#include "timers/running_timers_changed.h"
#include "timers/stopwatch.h"
#include "timers/stored_timer_change.h"
#include "timers/timer_control.h"
#include "timers/timer_table.h"

#include <windowsx.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

static_assert(IDC_COUNTDOWN_NAME + most_countdown_rows <= IDC_COUNTDOWN_TIME &&
                  IDC_COUNTDOWN_TIME + most_countdown_rows <= IDC_COUNTDOWN_BAR &&
                  IDC_COUNTDOWN_BAR + most_countdown_rows <= 1100,
              "the rows' controls keep to the window's ids");

// Sizes at 96 DPI, scaled to the window's.
constexpr int margin = 8;
constexpr int gap = 4;
constexpr int bar_height = 6;
constexpr int row_gap = 10;
constexpr int narrowest = 200;
constexpr int name_points = 11;
constexpr int time_points = 24;

struct window_state {
    HWND window = nullptr;
    int dpi = 96;
    HFONT name_font = nullptr;
    HFONT time_font = nullptr;
    int name_height = 0;
    int time_height = 0;
    // Our own tick runs (only while the tip has none).
    bool own_tick = false;
    // The user is dragging or sizing it: the place is kept at the end.
    bool moving = false;
    progress_wholes wholes{};
    countdown_view shown;
    // The bars' gone parts in pixels, so a tick draws only those that
    // changed.
    std::array<int, most_countdown_rows> progress{};
    // The rows' places from the top of the client area, for the mouse.
    std::array<std::pair<int, int>, most_countdown_rows> row_spans{};
    // What the layout was made for: a change of rows lays it out again.
    std::size_t laid_out_layout = 0;
    int laid_out_width = -1;
    // The window's height its rows want, frame included; 0 before the
    // first layout.
    int frame_height = 0;
};

window_state state;
// What the row the menu built last showed.
struct menu_target {
    bool stopwatch = false;
    std::uint64_t timer_id = 0;
    bool paused = false;
};
std::optional<menu_target> menu_row;

int scaled(int pixels) {
    return ::MulDiv(pixels, state.dpi, 96);
}

HWND item(int control_id) {
    return ::GetDlgItem(state.window, control_id);
}

int font_line_height(HFONT font) {
    HDC dc = ::GetDC(state.window);
    HGDIOBJ before = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, before);
    ::ReleaseDC(state.window, dc);
    return metrics.tmHeight;
}

HFONT make_font(int points, int weight) {
    return ::CreateFontW(-::MulDiv(points, state.dpi, 72), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
}

void free_fonts() {
    for (HFONT* font : {&state.name_font, &state.time_font}) {
        if (*font != nullptr) {
            ::DeleteObject(*font);
            *font = nullptr;
        }
    }
}

// The fonts at the window's DPI, set on every control that shows text.
void make_fonts() {
    free_fonts();
    state.name_font = make_font(name_points, FW_NORMAL);
    state.time_font = make_font(time_points, FW_SEMIBOLD);
    state.name_height = font_line_height(state.name_font);
    state.time_height = font_line_height(state.time_font);
    const auto set_font = [](int control_id, HFONT font) {
        ::SendMessageW(item(control_id), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    };
    set_font(IDC_COUNTDOWN_NOTE, state.name_font);
    set_font(IDC_COUNTDOWN_LAPS, state.name_font);
    for (int row = 0; row < static_cast<int>(most_countdown_rows); ++row) {
        set_font(IDC_COUNTDOWN_NAME + row, state.name_font);
        set_font(IDC_COUNTDOWN_TIME + row, state.time_font);
    }
    state.laid_out_width = -1;
}

void make_controls() {
    HINSTANCE module = ::GetModuleHandleW(nullptr);
    const auto make = [&](int control_id, DWORD style) {
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_NOPREFIX | style, 0, 0, 0, 0,
                          state.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id)),
                          module, nullptr);
    };
    make(IDC_COUNTDOWN_LAPS, SS_LEFT);
    for (int row = 0; row < static_cast<int>(most_countdown_rows); ++row) {
        // A long name is cut on the screen only: the control keeps it whole
        // for whoever reads it.
        make(IDC_COUNTDOWN_NAME + row, SS_LEFT | SS_ENDELLIPSIS);
        // One line, cut with "..." rather than wrapped out of sight.
        make(IDC_COUNTDOWN_TIME + row, SS_LEFT | SS_ENDELLIPSIS);
        make(IDC_COUNTDOWN_BAR + row, SS_OWNERDRAW);
    }
}

// Only a text that changed is set: setting one draws the control again.
void set_text(int control_id, const std::string& text) {
    if (dialog_item_text(state.window, control_id) != text) {
        set_dialog_item_text(state.window, control_id, text);
    }
}

void place(int control_id, int left, int top, int width, int height, bool visible) {
    ::SetWindowPos(item(control_id), nullptr, left, top, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Places the controls for the rows shown, each the client area's width, and
// makes the window as tall as they need.
void lay_out(int client_width) {
    // Set first: the height set below sends a WM_SIZE of this width.
    state.laid_out_width = client_width;
    const std::size_t rows = state.shown.rows.size();
    const int width = std::max(0, client_width - 2 * scaled(margin));
    const int left = scaled(margin);
    int top = scaled(margin);
    for (std::size_t row = 0; row < most_countdown_rows; ++row) {
        const int id = static_cast<int>(row);
        const bool visible = row < rows;
        const bool timer = visible && state.shown.rows[row].kind == countdown_row::kind_t::timer;
        const int row_top = top;
        place(IDC_COUNTDOWN_NAME + id, left, top, width, state.name_height, visible);
        if (visible) {
            top += state.name_height;
        }
        place(IDC_COUNTDOWN_TIME + id, left, top, width, state.time_height, visible);
        if (visible) {
            top += state.time_height;
        }
        place(IDC_COUNTDOWN_BAR + id, left, top + scaled(gap), width, scaled(bar_height), timer);
        if (timer) {
            top += scaled(gap) + scaled(bar_height);
        }
        if (visible && !timer) {
            const std::size_t laps = state.shown.rows[row].lap_lines;
            const int laps_height = static_cast<int>(laps) * state.name_height;
            place(IDC_COUNTDOWN_LAPS, left + scaled(margin), top + scaled(gap),
                  width - scaled(margin), laps_height, laps > 0);
            if (laps > 0) {
                top += scaled(gap) + laps_height;
            }
        }
        state.row_spans[row] = {row_top, top + scaled(row_gap) / 2};
        if (visible) {
            top += scaled(row_gap);
        }
    }
    const bool stopwatch_shown =
        rows > 0 && state.shown.rows.back().kind == countdown_row::kind_t::stopwatch;
    if (!stopwatch_shown) {
        place(IDC_COUNTDOWN_LAPS, 0, 0, 0, 0, false);
    }
    const bool note = !state.shown.note.empty();
    place(IDC_COUNTDOWN_NOTE, left, top, width, state.name_height, note);
    if (note) {
        top += state.name_height + scaled(margin);
    } else if (rows > 0) {
        top += scaled(margin) - scaled(row_gap);
    }

    // As tall as the rows need; the width stays the user's.
    RECT client{};
    ::GetClientRect(state.window, &client);
    if (client.bottom != top) {
        RECT frame{};
        ::GetWindowRect(state.window, &frame);
        // Set before the move, whose size the limits below keep to it.
        state.frame_height = top + (frame.bottom - frame.top) - client.bottom;
        ::SetWindowPos(state.window, nullptr, 0, 0, frame.right - frame.left, state.frame_height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// What the layout depends on, in one number: the kind of each row and the
// stopwatch's laps, and whether the note shows.
std::size_t layout_of(const countdown_view& view) {
    std::size_t layout = view.note.empty() ? 1 : 2;
    for (const countdown_row& row : view.rows) {
        const bool timer = row.kind == countdown_row::kind_t::timer;
        layout = layout * (most_laps_shown + 2) + (timer ? 0 : 1 + row.lap_lines);
    }
    return layout;
}

// The part of a bar gone at the width the rows have.
int gone_pixels(int permille) {
    const int width = std::max(0, state.laid_out_width - 2 * scaled(margin));
    return ::MulDiv(width, std::clamp(permille, 0, 1000), 1000);
}

// Shows the rows as they are now: only the texts and bars that changed are
// set, and the controls are placed again only when the rows did.
void draw_rows() {
    if (state.window == nullptr) {
        return;
    }
    state.shown =
        countdown_view_of(timers, current_stopwatch(), stopwatch_elapsed_ms(), state.wholes);
    for (std::size_t row = 0; row < state.shown.rows.size(); ++row) {
        const countdown_row& shown = state.shown.rows[row];
        const int id = static_cast<int>(row);
        set_text(IDC_COUNTDOWN_NAME + id, shown.name);
        set_text(IDC_COUNTDOWN_TIME + id, shown.time);
        // Each drawing costs the window system a round of messages: a bar
        // is drawn again only when it grows by a pixel.
        const int filled = gone_pixels(shown.progress_permille);
        if (state.progress[row] != filled) {
            state.progress[row] = filled;
            ::InvalidateRect(item(IDC_COUNTDOWN_BAR + id), nullptr, FALSE);
        }
    }
    // Rows no longer shown say nothing to whoever reads the window.
    for (std::size_t row = state.shown.rows.size(); row < most_countdown_rows; ++row) {
        const int id = static_cast<int>(row);
        set_text(IDC_COUNTDOWN_NAME + id, "");
        set_text(IDC_COUNTDOWN_TIME + id, "");
    }
    set_text(IDC_COUNTDOWN_NOTE, state.shown.note);
    const bool stopwatch = !state.shown.rows.empty() &&
                           state.shown.rows.back().kind == countdown_row::kind_t::stopwatch;
    set_text(IDC_COUNTDOWN_LAPS, stopwatch ? state.shown.rows.back().laps : "");

    RECT client{};
    ::GetClientRect(state.window, &client);
    const std::size_t layout = layout_of(state.shown);
    if (layout != state.laid_out_layout || client.right != state.laid_out_width) {
        state.laid_out_layout = layout;
        lay_out(client.right);
    }
}

void CALLBACK on_own_tick(HWND, UINT, UINT_PTR, DWORD);

// Ticks while something in it counts: on the tip's tick when the tip has
// one, else on its own. Nothing ticks for it otherwise.
void keep_ticking() {
    const bool counting =
        state.window != nullptr && countdown_counting(timers, current_stopwatch());
    const bool own = counting && !tray_tip_ticking();
    if (own && !state.own_tick) {
        ::SetTimer(state.window, countdown_tick_timer_id, 1000, &on_own_tick);
    } else if (!own && state.own_tick) {
        ::KillTimer(state.window, countdown_tick_timer_id);
    }
    state.own_tick = own;
}

void CALLBACK on_own_tick(HWND, UINT, UINT_PTR, DWORD) {
    draw_rows();
}

void on_tip_tick() {
    draw_rows();
}

void on_running_timers_changed() {
    draw_rows();
    keep_ticking();
}

// Keeps the place and whether it is shown, through the one change path, so
// a hand edit of the file made meanwhile is read in first. A failed save
// says nothing: the save at the end tries again.
stored_edit_result keep_in_settings(bool shown) {
    app_settings.countdown_window = shown ? "yes" : "no";
    RECT frame{};
    if (state.window != nullptr && ::GetWindowRect(state.window, &frame)) {
        app_settings.countdown_window_pos = window_place_text({frame.left, frame.top});
    }
    return stored_edit_result::done;
}

void keep_settings(bool shown) {
    stored_timers_change change;
    change.apply = [shown]() { return keep_in_settings(shown); };
    change.if_unsaved = unsaved_change::kept_untold;
    change.rebuild_table = false;
    change_stored_timers(change);
}

std::optional<std::size_t> row_at(LPARAM client_point) {
    const int y = GET_Y_LPARAM(client_point);
    for (std::size_t row = 0; row < state.shown.rows.size(); ++row) {
        if (y >= state.row_spans[row].first && y < state.row_spans[row].second) {
            return row;
        }
    }
    return std::nullopt;
}

void pause_or_resume(const menu_target& row) {
    if (row.stopwatch) {
        if (row.paused) {
            resume_stopwatch();
        } else {
            pause_stopwatch();
        }
    } else if (row.paused) {
        resume_timer(row.timer_id);
    } else {
        pause_timer(row.timer_id);
    }
}

// False when the point is on no row: the caption's own menu is left to the
// system.
bool show_row_menu(LPARAM screen_point) {
    POINT at{GET_X_LPARAM(screen_point), GET_Y_LPARAM(screen_point)};
    std::optional<std::size_t> row;
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: the first row, at its top left corner.
        if (!state.shown.rows.empty()) {
            row = 0;
            at = {scaled(margin), state.row_spans[0].first};
            ::ClientToScreen(state.window, &at);
        }
    } else {
        POINT inside = at;
        ::ScreenToClient(state.window, &inside);
        row = row_at(MAKELPARAM(inside.x, inside.y));
    }
    HMENU menu = row ? build_countdown_row_menu(*row) : nullptr;
    if (menu == nullptr) {
        return false;
    }
    const UINT chosen = static_cast<UINT>(::TrackPopupMenuEx(
        menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x,
        at.y, state.window, nullptr));
    ::DestroyMenu(menu);
    run_countdown_row_command(chosen);
    return true;
}

void keep_inside_work_area(WINDOWPOS& moved) {
    if ((moved.flags & SWP_NOMOVE) != 0 && (moved.flags & SWP_NOSIZE) != 0) {
        return;
    }
    RECT frame{};
    ::GetWindowRect(state.window, &frame);
    place_box box{frame.left, frame.top, frame.right, frame.bottom};
    if ((moved.flags & SWP_NOMOVE) == 0) {
        box = {moved.x, moved.y, moved.x + box.width(), moved.y + box.height()};
    }
    if ((moved.flags & SWP_NOSIZE) == 0) {
        box.right = box.left + moved.cx;
        box.bottom = box.top + moved.cy;
    }
    const RECT wanted{box.left, box.top, box.right, box.bottom};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoW(::MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const RECT& work = monitor.rcWork;
    const place_box inside = moved_inside(box, {work.left, work.top, work.right, work.bottom});
    if (inside.left != box.left || inside.top != box.top) {
        moved.x = inside.left;
        moved.y = inside.top;
        moved.flags &= ~static_cast<UINT>(SWP_NOMOVE);
    }
}

void draw_bar(const DRAWITEMSTRUCT& drawn) {
    const int row = static_cast<int>(drawn.CtlID) - IDC_COUNTDOWN_BAR;
    if (row < 0 || row >= static_cast<int>(most_countdown_rows)) {
        return;
    }
    const RECT all = drawn.rcItem;
    const auto at = static_cast<std::size_t>(row);
    const int permille = at < state.shown.rows.size() ? state.shown.rows[at].progress_permille : 0;
    RECT gone = all;
    gone.right = all.left + ::MulDiv(all.right - all.left, std::clamp(permille, 0, 1000), 1000);
    RECT rest = all;
    rest.left = gone.right;
    ::FillRect(drawn.hDC, &gone, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    ::FillRect(drawn.hDC, &rest, ::GetSysColorBrush(COLOR_3DLIGHT));
    ::FrameRect(drawn.hDC, &all, ::GetSysColorBrush(COLOR_3DSHADOW));
}

void on_dpi_changed(int dpi, const RECT* suggested) {
    if (dpi > 0) {
        state.dpi = dpi;
    }
    make_fonts();
    if (suggested != nullptr) {
        ::SetWindowPos(state.window, nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    state.laid_out_layout = 0;
    draw_rows();
}

void hide_by_user() {
    close_countdown_window();
    keep_settings(false);
}

INT_PTR CALLBACK countdown_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDCANCEL) {
            hide_by_user();
            return TRUE;
        }
        return FALSE;
    case WM_KEYDOWN:
        if (wparam == VK_ESCAPE) {
            hide_by_user();
            return TRUE;
        }
        return FALSE;
    // Nothing in it takes the keyboard: the window keeps the focus itself,
    // so Escape and the menu key reach it.
    case WM_ACTIVATE:
        if (LOWORD(wparam) != WA_INACTIVE) {
            ::SetFocus(window);
        }
        return TRUE;
    case WM_SETFOCUS:
        return TRUE;
    case WM_LBUTTONDOWN: {
        // Dragged by anywhere, as by its caption.
        POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        ::ClientToScreen(window, &at);
        ::ReleaseCapture();
        ::SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
        return TRUE;
    }
    case WM_LBUTTONDBLCLK:
        if (const std::optional<std::size_t> row = row_at(lparam)) {
            const countdown_row& shown = state.shown.rows[*row];
            pause_or_resume(
                {shown.kind == countdown_row::kind_t::stopwatch, shown.timer_id, shown.paused});
        }
        return TRUE;
    case WM_CONTEXTMENU:
        return show_row_menu(lparam) ? TRUE : FALSE;
    case WM_DRAWITEM:
        draw_bar(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_SIZE:
        if (state.window != nullptr && LOWORD(lparam) != state.laid_out_width) {
            lay_out(LOWORD(lparam));
        }
        return FALSE;
    case WM_GETMINMAXINFO:
        if (state.window != nullptr) {
            // Wider at will; as tall as its rows, which set the height.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
            RECT frame{};
            ::GetWindowRect(window, &frame);
            RECT client{};
            ::GetClientRect(window, &client);
            const int frame_width = (frame.right - frame.left) - client.right;
            limits->ptMinTrackSize.x = scaled(narrowest) + frame_width;
            const int height =
                state.frame_height > 0 ? state.frame_height : frame.bottom - frame.top;
            limits->ptMinTrackSize.y = height;
            limits->ptMaxTrackSize.y = height;
        }
        return FALSE;
    // Left to the default processing too, which keeps the size the limits
    // above allow.
    case WM_WINDOWPOSCHANGING:
        if (state.window != nullptr) {
            keep_inside_work_area(*reinterpret_cast<WINDOWPOS*>(lparam));
        }
        return FALSE;
    // Each place it takes is the one kept: the file gets it at the end of a
    // drag, and with everything else at the program's end.
    case WM_WINDOWPOSCHANGED:
        if (state.window != nullptr &&
            (reinterpret_cast<const WINDOWPOS*>(lparam)->flags & SWP_NOMOVE) == 0) {
            const auto* moved = reinterpret_cast<const WINDOWPOS*>(lparam);
            app_settings.countdown_window_pos = window_place_text({moved->x, moved->y});
        }
        return FALSE;
    case WM_ENTERSIZEMOVE:
        state.moving = true;
        return FALSE;
    case WM_EXITSIZEMOVE:
        if (state.moving) {
            state.moving = false;
            keep_settings(true);
        }
        return FALSE;
    case WM_DPICHANGED:
        on_dpi_changed(LOWORD(wparam), reinterpret_cast<const RECT*>(lparam));
        return TRUE;
    default:
        return FALSE;
    }
}

// The place it opens at: where it was kept, or the top right corner of the
// primary monitor's work area; the move keeps it inside one either way.
POINT opening_place() {
    if (app_settings.countdown_window_pos) {
        if (const std::optional<place_point> kept =
                read_window_place(*app_settings.countdown_window_pos)) {
            return {kept->x, kept->y};
        }
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame{};
    ::GetWindowRect(state.window, &frame);
    return {monitor.rcWork.right - (frame.right - frame.left) - scaled(16),
            monitor.rcWork.top + scaled(16)};
}

bool open_window(bool activate) {
    if (state.window != nullptr) {
        return true;
    }
    HWND window = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_COUNTDOWN),
                                       nullptr, &countdown_proc, 0);
    if (window == nullptr) {
        return false;
    }
    state = window_state{};
    state.window = window;
    const UINT dpi = window_dpi(window);
    if (dpi != 0) {
        state.dpi = static_cast<int>(dpi);
    } else {
        HDC screen = ::GetDC(nullptr);
        state.dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
    }
    make_controls();
    make_fonts();
    draw_rows();
    const POINT at = opening_place();
    ::SetWindowPos(window, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ::ShowWindow(window, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    add_running_timers_listener(&on_running_timers_changed);
    follow_tray_tip_ticks(&on_tip_tick);
    keep_ticking();
    return true;
}

} // namespace

void restore_countdown_window() {
    if (app_settings.countdown_window && is_yes_1_or_true(*app_settings.countdown_window)) {
        open_window(false);
    }
}

void toggle_countdown_window() {
    if (state.window != nullptr) {
        hide_by_user();
    } else if (open_window(true)) {
        keep_settings(true);
    }
}

bool countdown_window_shown() {
    return state.window != nullptr;
}

void close_countdown_window() {
    if (state.window == nullptr) {
        return;
    }
    remove_running_timers_listener(&on_running_timers_changed);
    follow_tray_tip_ticks(nullptr);
    if (state.own_tick) {
        ::KillTimer(state.window, countdown_tick_timer_id);
    }
    HWND window = state.window;
    state.window = nullptr;
    ::DestroyWindow(window);
    free_fonts();
    state = window_state{};
    menu_row.reset();
}

HWND countdown_window() {
    return state.window;
}

HMENU build_countdown_row_menu(std::size_t row) {
    if (state.window == nullptr || row >= state.shown.rows.size()) {
        return nullptr;
    }
    const countdown_row& shown = state.shown.rows[row];
    const bool stopwatch = shown.kind == countdown_row::kind_t::stopwatch;
    menu_row = menu_target{stopwatch, shown.timer_id, shown.paused};
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, countdown_pause_or_resume, shown.paused ? L"Resume" : L"Pause");
    if (stopwatch) {
        ::AppendMenuW(menu, MF_STRING, countdown_lap, L"Lap");
        ::AppendMenuW(menu, MF_STRING, countdown_stop, L"Stop");
    } else {
        ::AppendMenuW(menu, MF_STRING, countdown_stop, L"Stop");
        ::AppendMenuW(menu, MF_STRING, countdown_add_minute, L"+1 min");
        ::AppendMenuW(menu, MF_STRING, countdown_add_five_minutes, L"+5 mins");
    }
    return menu;
}

void run_countdown_row_command(UINT command) {
    if (!menu_row) {
        return;
    }
    const menu_target row = *menu_row;
    menu_row.reset();
    const bool stopwatch = row.stopwatch;
    switch (command) {
    case countdown_pause_or_resume:
        pause_or_resume(row);
        break;
    case countdown_stop:
        if (stopwatch) {
            stop_stopwatch();
        } else if (timers.contains(row.timer_id) && timers.get(row.timer_id).running) {
            stop_timer(row.timer_id);
        }
        break;
    case countdown_add_minute:
    case countdown_add_five_minutes:
        if (!stopwatch) {
            add_time_to_timer(row.timer_id, command == countdown_add_minute ? 60 : 300);
        }
        break;
    case countdown_lap:
        if (stopwatch) {
            lap_stopwatch();
        }
        break;
    default:
        break;
    }
}
