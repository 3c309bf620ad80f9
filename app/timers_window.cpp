#include "app/timers_window.h"

#include "app/resource.h"
#include "app/timer_dialog.h"
#include "app/tray_placement.h"
#include "basics/desktop.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/running_timers_changed.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"

#include <commctrl.h>

#include <string>

namespace {

CTimersDlg* open_window = nullptr;

struct column_t {
    const char* title;
    // In dialog units, so the columns grow with the font as the window does.
    int width;
};

constexpr column_t columns[] = {
    {"Name", 50},    {"Duration", 62}, {"Message", 64},
    {"Program", 48}, {"Repeats", 42},  {"Sound", 54},
};

std::vector<std::string> cells_of(const stored_timer_row& row) {
    return {row.key.name,    duration_column_text(row), row.key.message,
            row.key.program, row.repeat ? "yes" : "",   row.sound};
}

// Running timers changing (a start from the menu, a timer firing) changes
// what Start does for the selected one.
void on_running_timers_changed() {
    if (open_window != nullptr) {
        open_window->refresh(-2);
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

int CTimersDlg::selected() const {
    return static_cast<int>(
        ::SendMessageA(list(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

BOOL CTimersDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND view = list();
    ::SendMessageA(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i) {
        RECT width = {0, 0, columns[i].width, 8};
        ::MapDialogRect(m_hWnd, &width);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<char*>(columns[i].title);
        column.cx = width.right;
        column.iSubItem = i;
        ::SendMessageA(view, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&column));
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

    refresh(0);
    // Opened from the tray, it comes up in front and in the middle, as New
    // timer does, with the list ready for the keyboard.
    centre_on_tray_monitor(m_hWnd);
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hWnd);
    ::SetFocus(view);
    return FALSE;
}

void CTimersDlg::refresh(int select) {
    // -2: keep the selection where it is.
    if (select == -2) {
        select = selected();
    }
    rows = stored_timer_rows(app_settings);
    HWND view = list();
    ::SendMessageA(view, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(view, LVM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const std::vector<std::string> cells = cells_of(rows[static_cast<std::size_t>(i)]);
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<char*>(cells[0].c_str());
        ::SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < static_cast<int>(cells.size()); ++column) {
            LVITEMA cell{};
            cell.iSubItem = column;
            cell.pszText = const_cast<char*>(cells[static_cast<std::size_t>(column)].c_str());
            ::SendMessageA(view, LVM_SETITEMTEXTA, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(&cell));
        }
    }
    if (select >= static_cast<int>(rows.size())) {
        select = static_cast<int>(rows.size()) - 1;
    }
    if (select >= 0) {
        LVITEMA state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(view, LVM_SETITEMSTATE, static_cast<WPARAM>(select),
                       reinterpret_cast<LPARAM>(&state));
        ::SendMessageA(view, LVM_ENSUREVISIBLE, static_cast<WPARAM>(select), FALSE);
    }
    ::SendMessageA(view, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(view, nullptr, TRUE);
    update_buttons();
}

void CTimersDlg::update_buttons() {
    const int at = selected();
    const int count = static_cast<int>(rows.size());
    const bool any = at >= 0 && at < count;
    bool running = false;
    if (any) {
        const auto id = entry_of_stored_timer(timers, rows[static_cast<std::size_t>(at)].key);
        running = id && timers.get(*id).running;
    }
    const auto enable = [this](int control_id, bool on) {
        HWND button = ::GetDlgItem(m_hWnd, control_id);
        // A button losing its enabled state while it has the focus would
        // leave the keyboard nowhere: the list takes it.
        if (!on && ::GetFocus() == button) {
            SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list()), TRUE);
        }
        ::EnableWindow(button, on ? TRUE : FALSE);
    };
    enable(IDC_EDIT, any);
    enable(IDC_DELETE, any);
    enable(IDC_MOVE_UP, any && at > 0);
    enable(IDC_MOVE_DOWN, any && at + 1 < count);
    enable(IDC_START, any);
    ::SetDlgItemTextA(m_hWnd, IDC_START, running ? "&Stop" : "&Start");
}

void CTimersDlg::on_add() {
    CTimerDlg dialog(this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    // Whatever the outcome (a failed save puts the settings back), the list
    // shows the settings as they are now.
    const stored_edit_result result = add_stored_timer(row_of_form(dialog.form));
    refresh(result == stored_edit_result::done
                ? static_cast<int>(app_settings.timer_names.size()) - 1
                : selected());
}

void CTimersDlg::on_edit() {
    const int at = selected();
    if (at < 0 || at >= static_cast<int>(rows.size())) {
        return;
    }
    const stored_timer_row shown = rows[static_cast<std::size_t>(at)];
    CTimerDlg dialog(this);
    dialog.form = form_of_row(shown);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    replace_stored_timer(shown, static_cast<std::size_t>(at), row_of_form(dialog.form));
    refresh(at);
}

void CTimersDlg::on_delete() {
    const int at = selected();
    if (at < 0 || at >= static_cast<int>(rows.size())) {
        return;
    }
    const stored_timer_row shown = rows[static_cast<std::size_t>(at)];
    // The box has no owner of its own (the desktop shows it), so the window
    // waits for the answer rather than take a second Delete meanwhile.
    ::EnableWindow(m_hWnd, FALSE);
    const int answer = desktop().message_box("Delete the timer " + shown.key.name + "?", AppName,
                                             MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND);
    ::EnableWindow(m_hWnd, TRUE);
    ::SetForegroundWindow(m_hWnd);
    if (answer != IDYES) {
        return;
    }
    delete_stored_timer(shown, static_cast<std::size_t>(at));
    refresh(at);
}

void CTimersDlg::move_selected(int step) {
    const int at = selected();
    if (at < 0 || at >= static_cast<int>(rows.size())) {
        return;
    }
    const stored_edit_result result =
        move_stored_timer(rows[static_cast<std::size_t>(at)], static_cast<std::size_t>(at), step);
    refresh(result == stored_edit_result::done ? at + step : at);
}

void CTimersDlg::on_move_up() {
    move_selected(-1);
}

void CTimersDlg::on_move_down() {
    move_selected(+1);
}

void CTimersDlg::on_start() {
    const int at = selected();
    if (at < 0 || at >= static_cast<int>(rows.size())) {
        return;
    }
    // The entry is looked up now: the table may have been rebuilt since the
    // list was filled.
    reload_timers_if_changed();
    if (const auto id = entry_of_stored_timer(timers, rows[static_cast<std::size_t>(at)].key)) {
        toggle_timer(*id);
    }
    refresh(-2);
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
    if (initial_places.empty()) {
        return 0;
    }
    const int grew_x = LOWORD(lparam) - initial_client.cx;
    const int grew_y = HIWORD(lparam) - initial_client.cy;
    HDWP moves = ::BeginDeferWindowPos(static_cast<int>(initial_places.size()));
    for (const auto& [child, place] : initial_places) {
        RECT now = place;
        const int id = ::GetDlgCtrlID(child);
        if (id == IDC_TIMER_LIST) {
            now.right += grew_x;
            now.bottom += grew_y;
        } else if (id != IDC_STATIC) {
            // The buttons keep to the right-hand edge; the list's label
            // stays above it.
            ::OffsetRect(&now, grew_x, id == IDCANCEL ? grew_y : 0);
        }
        if (moves != nullptr) {
            moves = ::DeferWindowPos(moves, child, nullptr, now.left, now.top, now.right - now.left,
                                     now.bottom - now.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (moves != nullptr) {
        ::EndDeferWindowPos(moves);
    }
    return 0;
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
            refresh(-2);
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
