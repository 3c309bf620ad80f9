/*
 * Rewrites the tray tip after each reported change to the timers and on a one-second window timer.
 * One refresh does both jobs: it sets the text, then starts or ends the tick by whether a timer or
 * the stopwatch still counts, so the tick ends itself. The dialog, the window that ticks and the
 * follower are shared by the whole file, so one dialog is served at a time.
 */
#include "app/tray_tip_ticker.h"

#include "app/dialog_timer_ids.h"
#include "app/tray_face.h"
#include "gui/traydlg/tray_dialog.h"
#include "timers/running_timers_changed.h"
#include "timers/stopwatch.h"
#include "timers/timer_table.h"
#include "timers/tray_tip.h"

#include <string>

namespace {

CQuernDlg* tip_dialog = nullptr;
// The window the tick runs on; a destroyed window took its tick with it.
HWND ticking_on = nullptr;
void (*tick_follower)() = nullptr;

void refresh_tray_tip();

void CALLBACK on_tip_tick(HWND, UINT, UINT_PTR, DWORD) {
    refresh_tray_tip();
    if (tick_follower != nullptr) {
        tick_follower();
    }
}

// Sets the tip and the icon's face for the timers as they are now and
// starts or ends the tick.
void refresh_tray_tip() {
    if (tip_dialog == nullptr || !::IsWindow(tip_dialog->m_hWnd)) {
        return;
    }
    const std::string tip = tray_tip_text(timers, current_stopwatch());
    if (!show_tray_face_with_tip(tip)) {
        tip_dialog->set_tray_tip(tip);
    }
    HWND window = tip_dialog->m_hWnd;
    // When the dialog's window has another handle than the remembered one, it counts as not
    // ticking and gets a timer of its own.
    const bool ticking = ticking_on == window;
    if (any_timer_counting(timers) || stopwatch_counting()) {
        if (!ticking) {
            ::SetTimer(window, tip_tick_timer_id, 1000, &on_tip_tick);
            ticking_on = window;
        }
    } else if (ticking) {
        ::KillTimer(window, tip_tick_timer_id);
        ticking_on = nullptr;
    }
}

} // namespace

void start_tray_tip_ticker(CQuernDlg& dialog) {
    tip_dialog = &dialog;
    add_running_timers_listener(&refresh_tray_tip);
    refresh_tray_tip();
}

void stop_tray_tip_ticker() {
    remove_running_timers_listener(&refresh_tray_tip);
    if (tip_dialog != nullptr && ticking_on == tip_dialog->m_hWnd) {
        ::KillTimer(ticking_on, tip_tick_timer_id);
    }
    ticking_on = nullptr;
    tip_dialog = nullptr;
}

bool tray_tip_ticking() {
    return tip_dialog != nullptr && ticking_on != nullptr && ticking_on == tip_dialog->m_hWnd;
}

void follow_tray_tip_ticks(void (*follower)()) {
    tick_follower = follower;
}
