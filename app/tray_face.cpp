#include "app/tray_face.h"

#include "app/resource.h"
#include "app/text_icon.h"
#include "gui/traydlg/tray_dialog.h"
#include "settings/app_settings.h"
#include "timers/timer_table.h"
#include "timers/tray_icon_text.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

CQuernDlg* face_dialog = nullptr;
HICON plain_icon = nullptr;
int plain_size = 0;
tray_icon_face_t shown;

// The taskbar's icon size and colours, found when the face starts and again
// whenever the taskbar's look changes (a redraw), not at every change of
// the text: reading them asks the registry and the system each time.
struct look_t {
    int size = 0;
    text_icon_colours_t colours;
};
look_t look;

// The pictures drawn last in the current look, newest first: the one shown
// and the one before it, so going back to it (a pause and its resumption)
// draws nothing. Held until the look changes or the face stops.
struct drawn_face_t {
    std::string text;
    HICON icon = nullptr;
};
std::array<drawn_face_t, 2> drawn_faces;

tray_icon_face_t face_now() {
    if (!app_settings.icon_shows_time_left_on()) {
        return {};
    }
    return tray_icon_face(timers);
}

// Empties the pictures into freed, to be destroyed once the shell shows
// another icon.
void drop_drawn_faces(std::vector<HICON>& freed) {
    for (drawn_face_t& face : drawn_faces) {
        if (face.icon != nullptr) {
            freed.push_back(face.icon);
        }
        face = {};
    }
}

// The icon showing text in the current look, drawn only when it is not
// among the last drawn; null when it cannot be drawn. A picture pushed out
// goes to freed.
HICON icon_showing(const std::string& text, std::vector<HICON>& freed) {
    if (drawn_faces[1].icon != nullptr && drawn_faces[1].text == text) {
        std::swap(drawn_faces[0], drawn_faces[1]);
    }
    if (drawn_faces[0].icon != nullptr && drawn_faces[0].text == text) {
        return drawn_faces[0].icon;
    }
    HICON drawn = draw_text_icon(text, look.size, look.colours);
    if (drawn == nullptr) {
        return nullptr;
    }
    if (drawn_faces[1].icon != nullptr) {
        freed.push_back(drawn_faces[1].icon);
    }
    drawn_faces[1] = std::move(drawn_faces[0]);
    drawn_faces[0] = {text, drawn};
    return drawn;
}

} // namespace

HICON load_plain_tray_icon(int size) {
    // Not shared: the shared cache may hand back the window icon's larger
    // image, loaded with the dialog, whatever size is asked for. The icon
    // file holds an image drawn for each common size.
    return static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr),
                                           MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, size, size,
                                           LR_DEFAULTCOLOR));
}

void start_tray_face(CQuernDlg& dialog, HICON plain, int size) {
    face_dialog = &dialog;
    plain_icon = plain;
    plain_size = size;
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
    // Pictures no longer wanted: destroyed after the shell got the new one,
    // as the shell may still show them until then.
    std::vector<HICON> freed;
    HICON old_plain = nullptr;
    if (redraw || look.size == 0) {
        drop_drawn_faces(freed);
        look = {tray_icon_size(), taskbar_text_colours()};
        if (look.size != plain_size) {
            if (HICON reloaded = load_plain_tray_icon(look.size); reloaded != nullptr) {
                old_plain = plain_icon;
                plain_icon = reloaded;
                plain_size = look.size;
            }
        }
    }
    HICON drawn = nullptr;
    if (face.kind != tray_icon_face_t::kind_t::plain) {
        const bool paused = face.kind == tray_icon_face_t::kind_t::paused;
        drawn = icon_showing(paused ? "||" : face.text, freed);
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
    for (HICON old : freed) {
        destroy_text_icon(old);
    }
    if (old_plain != nullptr) {
        ::DestroyIcon(old_plain);
    }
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
    if (face_dialog != nullptr) {
        face_dialog->set_tray_icon(plain_icon);
    }
    std::vector<HICON> freed;
    drop_drawn_faces(freed);
    for (HICON old : freed) {
        destroy_text_icon(old);
    }
    look = {};
    shown = {};
    face_dialog = nullptr;
    plain_icon = nullptr;
    plain_size = 0;
}
