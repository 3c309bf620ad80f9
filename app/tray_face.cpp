#include "app/tray_face.h"

#include "app/text_icon.h"
#include "gui/traydlg/tray_dialog.h"
#include "settings/app_settings.h"
#include "timers/timer_table.h"
#include "timers/tray_icon_text.h"

namespace {

CQuernDlg* face_dialog = nullptr;
HICON plain_icon = nullptr;
// The icon drawn for the face shown; null while the plain icon shows.
HICON drawn_icon = nullptr;
tray_icon_face_t shown;

tray_icon_face_t face_now() {
    if (!app_settings.icon_shows_time_left_on()) {
        return {};
    }
    return tray_icon_face(timers);
}

} // namespace

void start_tray_face(CQuernDlg& dialog, HICON plain) {
    face_dialog = &dialog;
    plain_icon = plain;
    shown = {};
    refresh_tray_face();
}

namespace {

// Shows the face, with the tip when one is given; false when there was
// nothing to show it on or nothing to change.
bool show_face(bool redraw, const std::string* tip) {
    if (face_dialog == nullptr || !::IsWindow(face_dialog->m_hWnd)) {
        return false;
    }
    const tray_icon_face_t face = face_now();
    if (face == shown && !redraw) {
        return false;
    }
    HICON drawn = nullptr;
    if (face.kind != tray_icon_face_t::kind_t::plain) {
        const bool paused = face.kind == tray_icon_face_t::kind_t::paused;
        drawn = draw_text_icon(paused ? "||" : face.text, tray_icon_size(), taskbar_text_colours());
    }
    // An icon that cannot be drawn leaves the plain one: the tip still
    // tells the time left.
    HICON icon = drawn != nullptr ? drawn : plain_icon;
    if (tip != nullptr) {
        face_dialog->set_tray_icon_and_tip(icon, *tip);
    } else {
        face_dialog->set_tray_icon(icon);
    }
    // The shell keeps its own copy of the icon it was given.
    destroy_text_icon(drawn_icon);
    drawn_icon = drawn;
    shown = face;
    return true;
}

} // namespace

void refresh_tray_face(bool redraw) {
    show_face(redraw, nullptr);
}

bool show_tray_face_with_tip(const std::string& tip) {
    return show_face(false, &tip);
}

void stop_tray_face() {
    if (face_dialog != nullptr && drawn_icon != nullptr) {
        face_dialog->set_tray_icon(plain_icon);
    }
    destroy_text_icon(drawn_icon);
    drawn_icon = nullptr;
    shown = {};
    face_dialog = nullptr;
    plain_icon = nullptr;
}
