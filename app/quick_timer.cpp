#include "app/quick_timer.h"

#include "app/quickie_dlg.h"
#include "timers/quick_timer.h"

namespace {

// The flow's view of the dialog. One dialog object serves a whole run, so
// after the answer No it opens again with what was just typed.
class quickie_dialog_adapter final : public quick_timer_dialog_t {
  public:
    int run(quick_timer_values& values) override {
        dialog.time_text = values.time_text;
        dialog.message = values.message;
        dialog.name = values.name;
        dialog.program = values.program;
        dialog.save_timer = values.save_timer;
        const INT_PTR result = dialog.DoModal();
        if (result != IDOK) {
            // A quit message (-1) ends the flow like Cancel.
            return IDCANCEL;
        }
        values.time_text = dialog.time_text;
        values.message = dialog.message;
        values.name = dialog.name;
        values.program = dialog.program;
        values.save_timer = dialog.save_timer;
        return IDOK;
    }

  private:
    CQuickieDlg dialog;
};

} // namespace

void run_quick_timer() {
    quickie_dialog_adapter adapter;
    run_quick_timer_flow(adapter);
}
