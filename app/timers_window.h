// The "Timers" window behind the tray menu's "Manage timers...": every
// stored timer in file order in a list, with buttons to add, edit, delete,
// reorder, start or stop them. The window draws what timers_window_logic.h
// works out (the cells, the buttons that can act, where the selection goes,
// where a resize puts the controls). Each change goes through
// stored_timer_edits.h, so it is saved at once and the file and the menu
// show it straight away.
#pragma once

#include "gui/minimfc/minimfc.h"
#include "timers/stored_timer_edits.h"
#include "timers/timers_window_logic.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class CTimerDlg;

class CTimersDlg : public CDialog {
  public:
    CTimersDlg();
    ~CTimersDlg() override;

    // The rows shown, as the settings hold them now, after `change`; the
    // selection goes where selection_after puts it from the row `from`.
    void refresh(timers_window_change change, std::optional<std::size_t> from,
                 stored_edit_result result = stored_edit_result::done);
    // The row selected, if any.
    std::optional<std::size_t> selected() const;

  protected:
    BOOL OnInitDialog() override;
    // Enter edits the selected timer.
    void OnOK() override;
    void on_add();
    void on_edit();
    void on_delete();
    void on_move_up();
    void on_move_down();
    void on_start();
    LRESULT on_notify(WPARAM wparam, LPARAM lparam);
    LRESULT on_size(WPARAM wparam, LPARAM lparam);
    LRESULT on_min_max_info(WPARAM wparam, LPARAM lparam);
    LRESULT on_activate(WPARAM wparam, LPARAM lparam);
    LRESULT on_dpi_changed(WPARAM wparam, LPARAM lparam);

    DECLARE_MESSAGE_MAP()

  private:
    HWND list() const;
    // The other timers the Timer dialog checks its form against, and the
    // names its "Then start:" offers.
    void prepare(CTimerDlg& dialog, std::optional<std::size_t> editing) const;
    void update_buttons();
    // moved_up or moved_down.
    void move_selected(timers_window_change move);
    // Puts each control where a client area of this size wants it.
    void lay_out(int client_width, int client_height);

    std::vector<stored_timer_row> rows;
    // The client size and the controls' places as the template made them;
    // a resize moves them by what the window gained.
    SIZE initial_client{};
    SIZE initial_frame{};
    std::vector<std::pair<HWND, RECT>> initial_places;
    // The DPI those are in: the window's when it opened, then the one each
    // change of scale brings; 0 where the system does not tell.
    int places_dpi = 0;
};

// Opens the Timers window, or brings it forward when it is open already.
void run_timers_window();

// The open Timers window, or null: for tests and the second opening.
CTimersDlg* open_timers_window();
