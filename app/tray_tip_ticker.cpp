#include "app/tray_tip_ticker.h"

#include "app/dialog_timer_ids.h"
#include "app/main_dialog.h"
#include "timers/timer_table.h"
#include "timers/tray_tip.h"

namespace {

// The window the tick runs on; a destroyed window took its tick with it.
HWND ticking_on = nullptr;

void CALLBACK on_tip_tick(HWND, UINT, UINT_PTR, DWORD) {
    refresh_tray_tip();
}

} // namespace

void refresh_tray_tip() {
    if (MainDialog == nullptr || !::IsWindow(MainDialog->m_hWnd)) {
        return;
    }
    MainDialog->set_tray_tip(tray_tip_text(timers));
    HWND window = MainDialog->m_hWnd;
    const bool ticking = ticking_on == window;
    if (any_timer_running(timers)) {
        if (!ticking) {
            ::SetTimer(window, tip_tick_timer_id, 1000, &on_tip_tick);
            ticking_on = window;
        }
    } else if (ticking) {
        ::KillTimer(window, tip_tick_timer_id);
        ticking_on = nullptr;
    }
}
