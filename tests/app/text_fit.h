// Whether a dialog's texts fit their controls when the user scales the
// desktop's text: the controls grow with the dialog's font's average letter,
// the texts with the font's own letters, and hinting makes the two grow
// apart. A text that fits at one size can be cut at another.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct control_text_t {
    std::string class_name;
    std::string text;
    // The control's width in dialog units.
    int width_units;
    // Dialog units the control needs besides its text: a check box's box, a
    // button's edges.
    int beside_text;
};

// The dialog's controls that show a text, and the dialog's font.
std::vector<control_text_t> control_texts(HWND dialog, LOGFONTA& font);

// Expects each text (without its access key's '&') to fit its control with
// the font at every scaling from 100 to 200 per cent.
void expect_texts_fit(const LOGFONTA& font, const std::vector<control_text_t>& controls);
