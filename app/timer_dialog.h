// The "Timer" dialog of the Timers window, for Add and Edit alike: shows a
// stored timer's fields and, on OK, hands back what the user typed once it
// passes check_timer_form. What it refuses is said under the field, the
// focus goes there and the dialog stays open; nothing is saved here.
#pragma once

#include "gui/minimfc/minimfc.h"
#include "timers/timer_form.h"

#include <cstdint>
#include <string>
#include <vector>

class CTimerDlg : public CDialog {
  public:
    explicit CTimerDlg(CWnd* parent = nullptr);

    // Set before DoModal; OK writes the input back, Cancel leaves it.
    timer_form form;
    // What the form is checked against (timer_form_context_for), and the
    // names "Then start:" offers in its drop-down.
    timer_form_context context;
    std::vector<std::string> then_choices;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void on_browse_program();
    void on_browse_sound();
    void on_play();

    DECLARE_MESSAGE_MAP()

  private:
    std::string text_of(int control_id) const;
    timer_form typed() const;
    // The day boxes ticked, bit 0 Monday to bit 6 Sunday.
    std::uint8_t ticked_days() const;
    // The file chosen in the open-file dialog into the box, if one was.
    void browse_into(int control_id, const char* filter);
};
