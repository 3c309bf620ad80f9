#include "app/timers_window.h"

#include "app/resource.h"
#include "app/timer_dialog.h"
#include "app/tray_placement.h"
#include "app/window_dpi.h"
#include "basics/desktop.h"
#include "gui/minimfc/window_text.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/running_timers_changed.h"
#include "timers/timer_form.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"
#include "timers/timers_window_logic.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace {

CTimersDlg* open_window = nullptr;

timers_window_part part_of(int control_id) {
    switch (control_id) {
    case IDC_TIMER_LIST:
        return timers_window_part::list;
    case IDC_STATIC:
        return timers_window_part::label;
    case IDCANCEL:
        return timers_window_part::close_button;
    default:
        return timers_window_part::button;
    }
}

// Running timers changing (a start from the menu, a timer firing) changes
// what Start does for the selected one.
void on_running_timers_changed() {
    if (open_window != nullptr) {
        open_window->refresh(timers_window_change::other, open_window->selected());
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CTimersDlg, CDialog)
ON_COMMAND(IDC_ADD, &CTimersDlg::on_add)
ON_COMMAND(IDC_EDIT, &CTimersDlg::on_edit)
ON_COMMAND(IDC_DELETE, &CTimersDlg::on_delete)
ON_COMMAND(IDC_MOVE_UP, &CTimersDlg::on_move_up)
ON_COMMAND(IDC_MOVE_DOWN, &CTimersDlg::on_move_down)
ON_COMMAND(IDC_START, &CTimersDlg::on_start)
ON_MESSAGE(WM_NOTIFY, &CTimersDlg::on_notify)
ON_MESSAGE(WM_SIZE, &CTimersDlg::on_size)
ON_MESSAGE(WM_GETMINMAXINFO, &CTimersDlg::on_min_max_info)
ON_MESSAGE(WM_ACTIVATE, &CTimersDlg::on_activate)
ON_MESSAGE(WM_DPICHANGED, &CTimersDlg::on_dpi_changed)
END_MESSAGE_MAP()

CTimersDlg::CTimersDlg() : CDialog(IDD_TIMERS) {}

CTimersDlg::~CTimersDlg() {
    if (open_window == this) {
        open_window = nullptr;
        remove_running_timers_listener(&on_running_timers_changed);
    }
}

HWND CTimersDlg::list() const {
    return ::GetDlgItem(m_hWnd, IDC_TIMER_LIST);
}

std::optional<std::size_t> CTimersDlg::selected() const {
    const LRESULT at =
        ::SendMessageA(list(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    if (at < 0 || static_cast<std::size_t>(at) >= rows.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(at);
}

BOOL CTimersDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND view = list();
    ::SendMessageA(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < static_cast<int>(timers_window_columns.size()); ++i) {
        const timers_window_column& shown = timers_window_columns[static_cast<std::size_t>(i)];
        RECT width = {0, 0, shown.width, 8};
        ::MapDialogRect(m_hWnd, &width);
        insert_list_column(view, i, width.right, shown.title);
    }

    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    initial_client = {client.right, client.bottom};
    RECT frame{};
    ::GetWindowRect(m_hWnd, &frame);
    initial_frame = {frame.right - frame.left, frame.bottom - frame.top};
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        ::GetWindowRect(child, &place);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
        initial_places.emplace_back(child, place);
    }
    places_dpi = static_cast<int>(window_dpi(m_hWnd));

    refresh(timers_window_change::opened, std::nullopt);
    // Opened from the tray, it comes up in front and in the middle, as New
    // timer does, with the list ready for the keyboard.
    centre_on_tray_monitor(m_hWnd);
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hWnd);
    ::SetFocus(view);
    return FALSE;
}

void CTimersDlg::refresh(timers_window_change change, std::optional<std::size_t> from,
                         stored_edit_result result) {
    rows = stored_timer_rows(app_settings);
    const std::optional<std::size_t> select = selection_after(change, result, from, rows.size());
    HWND view = list();
    ::SendMessageA(view, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(view, LVM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        insert_list_row(view, i, timers_window_cells(rows[static_cast<std::size_t>(i)]));
    }
    if (select) {
        LVITEMA state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(view, LVM_SETITEMSTATE, static_cast<WPARAM>(*select),
                       reinterpret_cast<LPARAM>(&state));
        ::SendMessageA(view, LVM_ENSUREVISIBLE, static_cast<WPARAM>(*select), FALSE);
    }
    ::SendMessageA(view, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(view, nullptr, TRUE);
    update_buttons();
}

void CTimersDlg::update_buttons() {
    const timers_window_buttons buttons = timers_window_buttons_for(rows, selected(), timers);
    const auto enable = [this](int control_id, bool on) {
        HWND button = ::GetDlgItem(m_hWnd, control_id);
        // A button losing its enabled state while it has the focus would
        // leave the keyboard nowhere: the list takes it.
        if (!on && ::GetFocus() == button) {
            SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list()), TRUE);
        }
        ::EnableWindow(button, on ? TRUE : FALSE);
    };
    enable(IDC_EDIT, buttons.edit);
    enable(IDC_DELETE, buttons.remove);
    enable(IDC_MOVE_UP, buttons.move_up);
    enable(IDC_MOVE_DOWN, buttons.move_down);
    enable(IDC_START, buttons.start);
    set_dialog_item_text(m_hWnd, IDC_START, buttons.start_label);
}

void CTimersDlg::prepare(CTimerDlg& dialog, std::optional<std::size_t> editing) const {
    dialog.context = timer_form_context_for(rows, editing);
    for (const stored_timer_row& row : rows) {
        if (std::find(dialog.then_choices.begin(), dialog.then_choices.end(), row.key.name) ==
            dialog.then_choices.end()) {
            dialog.then_choices.push_back(row.key.name);
        }
    }
}

void CTimersDlg::on_add() {
    CTimerDlg dialog(this);
    prepare(dialog, std::nullopt);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    // Whatever the outcome (a failed save puts the settings back), the list
    // shows the settings as they are now.
    const stored_edit_result result = add_stored_timer(row_of_form(dialog.form));
    refresh(timers_window_change::added, selected(), result);
}

void CTimersDlg::on_edit() {
    const std::optional<std::size_t> at = selected();
    if (!at) {
        return;
    }
    const stored_timer_row shown = rows[*at];
    CTimerDlg dialog(this);
    dialog.form = form_of_row(shown);
    prepare(dialog, at);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const stored_edit_result result = replace_stored_timer(shown, *at, row_of_form(dialog.form));
    refresh(timers_window_change::edited, at, result);
}

void CTimersDlg::on_delete() {
    const std::optional<std::size_t> at = selected();
    if (!at) {
        return;
    }
    const stored_timer_row shown = rows[*at];
    // The box has no owner of its own (the desktop shows it), so the window
    // waits for the answer rather than take a second Delete meanwhile.
    ::EnableWindow(m_hWnd, FALSE);
    const int answer = desktop().message_box(delete_question(rows, *at), AppName,
                                             MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND);
    ::EnableWindow(m_hWnd, TRUE);
    ::SetForegroundWindow(m_hWnd);
    if (answer != IDYES) {
        return;
    }
    const stored_edit_result result = delete_stored_timer(shown, *at);
    refresh(timers_window_change::deleted, at, result);
}

void CTimersDlg::move_selected(timers_window_change move) {
    const std::optional<std::size_t> at = selected();
    if (!at) {
        return;
    }
    const stored_edit_result result =
        move_stored_timer(rows[*at], *at, move == timers_window_change::moved_up ? -1 : +1);
    refresh(move, at, result);
}

void CTimersDlg::on_move_up() {
    move_selected(timers_window_change::moved_up);
}

void CTimersDlg::on_move_down() {
    move_selected(timers_window_change::moved_down);
}

void CTimersDlg::on_start() {
    const std::optional<std::size_t> at = selected();
    if (!at) {
        return;
    }
    toggle_shown_timer(rows[*at].key);
    refresh(timers_window_change::other, selected());
}

void CTimersDlg::OnOK() {
    on_edit();
}

LRESULT CTimersDlg::on_notify(WPARAM, LPARAM lparam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    if (header == nullptr || header->idFrom != IDC_TIMER_LIST) {
        return 0;
    }
    switch (header->code) {
    case LVN_ITEMCHANGED:
        update_buttons();
        break;
    case NM_DBLCLK:
        on_edit();
        break;
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN*>(lparam)->wVKey == VK_DELETE) {
            on_delete();
        }
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CTimersDlg::on_size(WPARAM, LPARAM lparam) {
    lay_out(LOWORD(lparam), HIWORD(lparam));
    return 0;
}

// The places taken when the window opened are pixels at the DPI of then: at
// a new scale they are taken over into the new DPI before anything is laid
// out from them again, or the controls would go back to the old scale's
// positions inside a window of the new one.
LRESULT CTimersDlg::on_dpi_changed(WPARAM wparam, LPARAM lparam) {
    const int dpi = LOWORD(wparam);
    if (places_dpi != 0 && dpi != 0 && dpi != places_dpi) {
        const auto scale = [&](int pixels) { return scaled_to_dpi(pixels, places_dpi, dpi); };
        initial_client = {scale(initial_client.cx), scale(initial_client.cy)};
        initial_frame = {scale(initial_frame.cx), scale(initial_frame.cy)};
        for (auto& [child, place] : initial_places) {
            const control_rect now = scaled_to_dpi(
                control_rect{place.left, place.top, place.right, place.bottom}, places_dpi, dpi);
            place = {now.left, now.top, now.right, now.bottom};
        }
        HWND view = list();
        for (int i = 0; i < static_cast<int>(timers_window_columns.size()); ++i) {
            const auto width = static_cast<int>(::SendMessageA(view, LVM_GETCOLUMNWIDTH, i, 0));
            ::SendMessageA(view, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i),
                           MAKELPARAM(scale(width), 0));
        }
    }
    if (dpi != 0) {
        places_dpi = dpi;
    }
    // The dialog manager scales the fonts (and, on later systems, the
    // controls too); the places are ours to set after it.
    Default();
    // The size and place the system suggests for the new scale, as it asks.
    const auto* suggested = reinterpret_cast<const RECT*>(lparam);
    if (suggested != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Laid out even when the window kept its size, which sends no WM_SIZE.
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    lay_out(client.right, client.bottom);
    return 0;
}

void CTimersDlg::lay_out(int client_width, int client_height) {
    if (initial_places.empty()) {
        return;
    }
    const int grew_x = client_width - initial_client.cx;
    const int grew_y = client_height - initial_client.cy;
    HDWP moves = ::BeginDeferWindowPos(static_cast<int>(initial_places.size()));
    for (const auto& [child, place] : initial_places) {
        const control_rect now =
            place_after_resize(part_of(::GetDlgCtrlID(child)),
                               {place.left, place.top, place.right, place.bottom}, grew_x, grew_y);
        if (moves != nullptr) {
            moves = ::DeferWindowPos(moves, child, nullptr, now.left, now.top, now.right - now.left,
                                     now.bottom - now.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (moves != nullptr) {
        ::EndDeferWindowPos(moves);
    }
}

LRESULT CTimersDlg::on_min_max_info(WPARAM, LPARAM lparam) {
    // No smaller than the template: the buttons need their column.
    if (initial_frame.cx > 0) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
        limits->ptMinTrackSize = {initial_frame.cx, initial_frame.cy};
    }
    return 0;
}

LRESULT CTimersDlg::on_activate(WPARAM wparam, LPARAM) {
    // Coming back from an edit of the file by hand: the list shows it.
    if (LOWORD(wparam) != WA_INACTIVE) {
        reload_timers_if_changed();
        if (stored_timer_rows(app_settings) != rows) {
            refresh(timers_window_change::other, selected());
        }
    }
    return Default();
}

CTimersDlg* open_timers_window() {
    return open_window;
}

void run_timers_window() {
    if (open_window != nullptr) {
        if (open_window->m_hWnd != nullptr) {
            if (::IsIconic(open_window->m_hWnd)) {
                ::ShowWindow(open_window->m_hWnd, SW_RESTORE);
            }
            ::SetForegroundWindow(open_window->m_hWnd);
        }
        return;
    }
    // What the list shows is what the file holds now.
    reload_timers_if_changed();
    CTimersDlg window;
    open_window = &window;
    add_running_timers_listener(&on_running_timers_changed);
    window.DoModal();
}
