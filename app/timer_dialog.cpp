/*
 * Shows a timer's settings in a dialog and accepts them only when check_timer_form finds no
 * problem. OnInitDialog spreads form over the controls, typed gathers them back into a new
 * timer_form, and OnOK checks that against context before storing it in form. A problem is shown
 * in the reason text of its field and the dialog stays open. The browse buttons put a chosen path
 * into a box, and Play tries the sound named there, without touching form.
 */
#include "app/timer_dialog.h"

#include "app/resource.h"
#include "basics/desktop.h"
#include "basics/file_path.h"
#include "basics/system_library_win32.h"
#include "gui/minimfc/window_text.h"

#include <commdlg.h>

#include <string>

namespace {

// Pairs with box_id_of: a new timer_form_field needs a case in both, or its problem is shown and
// focused at the time field.
int reason_id_of(timer_form_field field) {
    switch (field) {
    case timer_form_field::time:
        return IDC_TIME_REASON;
    case timer_form_field::name:
        return IDC_NAME_REASON;
    case timer_form_field::program:
        return IDC_PROGRAM_REASON;
    case timer_form_field::sound:
        return IDC_SOUND_REASON;
    case timer_form_field::then:
        return IDC_THEN_REASON;
    case timer_form_field::rounds:
        return IDC_ROUNDS_REASON;
    case timer_form_field::warn:
        return IDC_WARN_REASON;
    }
    return IDC_TIME_REASON;
}

int box_id_of(timer_form_field field) {
    switch (field) {
    case timer_form_field::time:
        return IDC_TIME;
    case timer_form_field::name:
        return IDC_NAME;
    case timer_form_field::program:
        return IDC_PROGRAM;
    case timer_form_field::sound:
        return IDC_SOUND;
    case timer_form_field::then:
        return IDC_THEN;
    case timer_form_field::rounds:
        return IDC_ROUNDS;
    case timer_form_field::warn:
        return IDC_WARN;
    }
    return IDC_TIME;
}

void check(HWND dialog, int control_id, bool checked) {
    ::CheckDlgButton(dialog, control_id, checked ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

BEGIN_MESSAGE_MAP(CTimerDlg, CDialog)
ON_COMMAND(IDC_BROWSE_PROGRAM, &CTimerDlg::on_browse_program)
ON_COMMAND(IDC_BROWSE_SOUND, &CTimerDlg::on_browse_sound)
ON_COMMAND(IDC_PLAY, &CTimerDlg::on_play)
END_MESSAGE_MAP()

CTimerDlg::CTimerDlg(CWnd* parent) : CDialog(IDD_TIMER, parent) {}

BOOL CTimerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    set_dialog_item_text(m_hWnd, IDC_TIME, form.time_text);
    set_dialog_item_text(m_hWnd, IDC_NAME, form.name);
    set_dialog_item_text(m_hWnd, IDC_MESSAGE, form.message);
    set_dialog_item_text(m_hWnd, IDC_PROGRAM, form.program);
    check(m_hWnd, IDC_REPEAT, form.repeat);
    set_dialog_item_text(m_hWnd, IDC_SOUND, form.sound);
    check(m_hWnd, IDC_SOUND_LOOP, form.sound_loop);
    check(m_hWnd, IDC_WAKE, form.wake);
    check(m_hWnd, IDC_KEEP_AWAKE, form.keep_awake);
    for (int day = 0; day < 7; ++day) {
        // Bit 0 is Monday and bit 6 Sunday, and the box ids run in the same order: days of 0x1F
        // ticks Monday to Friday.
        check(m_hWnd, IDC_DAY_MONDAY + day, (form.days >> day & 1) != 0);
    }
    HWND then = ::GetDlgItem(m_hWnd, IDC_THEN);
    for (const std::string& name : then_choices) {
        add_combo_line(then, name);
    }
    // After the lines: a text that is also a line would select it.
    set_dialog_item_text(m_hWnd, IDC_THEN, form.then);
    set_dialog_item_text(m_hWnd, IDC_ROUNDS, form.rounds);
    set_dialog_item_text(m_hWnd, IDC_WARN, form.warn);
    // The first box gets the focus, its text selected.
    return TRUE;
}

std::string CTimerDlg::text_of(int control_id) const {
    return dialog_item_text(m_hWnd, control_id);
}

timer_form CTimerDlg::typed() const {
    // The values are matched to timer_form's members by position, so this order must follow the
    // struct's declaration.
    return {text_of(IDC_TIME),
            text_of(IDC_NAME),
            text_of(IDC_MESSAGE),
            text_of(IDC_PROGRAM),
            ::IsDlgButtonChecked(m_hWnd, IDC_REPEAT) == BST_CHECKED,
            text_of(IDC_SOUND),
            ::IsDlgButtonChecked(m_hWnd, IDC_SOUND_LOOP) == BST_CHECKED,
            ::IsDlgButtonChecked(m_hWnd, IDC_WAKE) == BST_CHECKED,
            ::IsDlgButtonChecked(m_hWnd, IDC_KEEP_AWAKE) == BST_CHECKED,
            ticked_days(),
            text_of(IDC_THEN),
            text_of(IDC_ROUNDS),
            text_of(IDC_WARN)};
}

std::uint8_t CTimerDlg::ticked_days() const {
    std::uint8_t days = 0;
    for (int day = 0; day < 7; ++day) {
        if (::IsDlgButtonChecked(m_hWnd, IDC_DAY_MONDAY + day) == BST_CHECKED) {
            // Saturday and Sunday ticked give 1 << 5 | 1 << 6 = 96. The cast is needed since the
            // shift widens the value to unsigned int.
            days = static_cast<std::uint8_t>(days | 1u << day);
        }
    }
    return days;
}

void CTimerDlg::OnOK() {
    // Gathered into a local, so that form keeps its old values until the check passes.
    const timer_form now = typed();
    // Clears the reasons first; otherwise one from an earlier OK would stay after its field was
    // corrected.
    for (const int reason : {IDC_TIME_REASON, IDC_NAME_REASON, IDC_PROGRAM_REASON, IDC_SOUND_REASON,
                             IDC_THEN_REASON, IDC_ROUNDS_REASON, IDC_WARN_REASON}) {
        set_dialog_item_text(m_hWnd, reason, "");
    }
    if (const auto problem = check_timer_form(now, context)) {
        set_dialog_item_text(m_hWnd, reason_id_of(problem->field), problem->reason);
        // WM_NEXTDLGCTL, not SetFocus, so the dialog manager moves the
        // default button and selects the box's text as Tab would.
        SendMessage(WM_NEXTDLGCTL,
                    reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, box_id_of(problem->field))),
                    TRUE);
        return;
    }
    // The base OnOK is not called; the dialog ends here, once form holds the accepted values.
    form = now;
    EndDialog(IDOK);
}

void CTimerDlg::browse_into(int control_id, const char* filter) {
    char file[longest_path_bytes] = {};
    const std::string shown = text_of(control_id);
    // The strict comparison leaves room for the terminating null, which the zeroed buffer
    // supplies. A double quote cannot occur in a Windows file name, so such a text is not offered
    // and the dialog starts with no name.
    if (shown.size() < sizeof file && shown.find('"') == std::string::npos) {
        shown.copy(file, shown.size());
    }
    OPENFILENAMEA choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = m_hWnd;
    choice.lpstrFilter = filter;
    choice.nFilterIndex = 1;
    choice.lpstrFile = file;
    choice.nMaxFile = sizeof file;
    // The settings file is found from the current folder: the dialog must
    // not move it.
    choice.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    using open_file_name_t = BOOL(WINAPI*)(LPOPENFILENAMEA);
    // Looked up at run time; if the function cannot be found, the button does nothing.
    const auto open_file_name =
        system_function_as<open_file_name_t>("comdlg32.dll", "GetOpenFileNameA");
    // Cancelling returns FALSE and the box keeps its text.
    if (open_file_name != nullptr && open_file_name(&choice)) {
        // The file dialog's narrow form answers in the code page of the
        // other narrow calls, which take the path again: UTF-8.
        set_dialog_item_text(m_hWnd, control_id, file);
    }
}

void CTimerDlg::on_browse_program() {
    // Pairs of label and pattern, each ended by a null; the literal's own terminator adds the
    // second null that ends the list.
    browse_into(IDC_PROGRAM, "Programs (*.exe;*.bat;*.cmd)\0*.exe;*.bat;*.cmd\0"
                             "All files (*.*)\0*.*\0");
}

void CTimerDlg::on_browse_sound() {
    browse_into(IDC_SOUND, "Sounds (*.wav)\0*.wav\0");
}

void CTimerDlg::on_play() {
    // Taken from the box, not from form, so a sound can be heard before OK stores it.
    const std::string sound = text_of(IDC_SOUND);
    if (!sound.empty()) {
        // As the timer will play it: without waiting, so the dialog stays
        // usable, and a file that is no sound plays nothing.
        desktop().play_sound(sound, false);
    }
}
