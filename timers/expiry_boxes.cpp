#include "timers/expiry_boxes.h"

#include "basics/desktop.h"
#include "basics/utf8.h"
#include "basics/win_constants.h"
#include "identity/identity.h"
#include "timers/duration.h"
#include "timers/program_ending.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace {

constexpr unsigned expiry_box_type =
    MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND | MB_TOPMOST;

// A listed timer gets one line, so that twenty of them make a box that fits
// the screen whatever their messages hold.
constexpr std::size_t longest_list_line = 120;

// Boxes of this module on the stack right now, the ones the user already
// dismissed but whose call has not yet returned (a box further in is still
// open) included.
std::size_t open_boxes = 0;
// Fired timers not yet told, oldest first.
std::deque<expiry_notice> waiting;
// The loop playing now, and the number the last one got.
std::uint64_t playing_loop = 0;
std::uint64_t last_loop = 0;

void end_loops_of(const std::vector<expiry_notice>& told) {
    for (const expiry_notice& notice : told) {
        if (notice.looping_sound != 0 && notice.looping_sound == playing_loop) {
            playing_loop = 0;
            desktop().stop_sound();
        }
    }
}

std::string list_line(const expiry_notice& notice) {
    std::string line = notice.name.empty() ? notice.message : notice.name + ": " + notice.message;
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    return cut_with_ellipsis(line, longest_list_line);
}

expiry_answer_t ask(const std::string& text, const std::string& caption,
                    const expiry_offer_t& offer) {
    const std::vector<box_button_t> buttons = {
        {snooze_button_id, snooze_button_text(offer.snooze_seconds)},
        {restart_button_id, "&Restart"},
    };
    switch (desktop().message_box_with_buttons(text, caption, expiry_box_type, buttons)) {
    case snooze_button_id:
        return expiry_answer_t::snooze;
    case restart_button_id:
        return expiry_answer_t::restart;
    default:
        return expiry_answer_t::ok;
    }
}

// Shows the waiting timers while there is room for a box. A loop, not a
// call per box: each box returns before the next is shown, so however many
// wait, the stack holds at most the bound of boxes. Expiries that arrive
// inside a box join the queue and are shown from there, further in while
// there is room, so the order stays the order they fired in.
void show_waiting() {
    while (!waiting.empty() && open_boxes < most_expiry_boxes_open && !program_is_ending()) {
        const std::size_t count = std::min(waiting.size(), most_timers_per_box);
        const std::vector<expiry_notice> told(waiting.begin(),
                                              waiting.begin() + static_cast<std::ptrdiff_t>(count));
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
        const std::string caption = expiry_box_caption(told);
        const std::string text = expiry_box_text(told, waiting.size());
        const expiry_offer_t* offer =
            told.size() == 1 && told.front().offer.answered ? &told.front().offer : nullptr;
        ++open_boxes;
        expiry_answer_t answer = expiry_answer_t::ok;
        if (offer != nullptr) {
            answer = ask(text, caption, *offer);
        } else {
            desktop().message_box(text, caption, expiry_box_type);
        }
        --open_boxes;
        end_loops_of(told);
        if (offer != nullptr && !program_is_ending()) {
            offer->answered(answer);
        }
    }
}

} // namespace

std::string expiry_box_caption(const std::vector<expiry_notice>& told) {
    if (told.size() == 1) {
        return AppName + " - " + told.front().name;
    }
    return AppName + " - " + std::to_string(told.size()) + " more timers";
}

std::string expiry_box_text(const std::vector<expiry_notice>& told, std::size_t further_waiting) {
    if (told.size() == 1) {
        return told.front().message;
    }
    std::string text = std::to_string(told.size()) + " more timers ran out:\n";
    for (const expiry_notice& notice : told) {
        text += '\n';
        text += list_line(notice);
    }
    if (further_waiting > 0) {
        text += "\n\n" + std::to_string(further_waiting) +
                (further_waiting == 1 ? " more follows" : " more follow") +
                " when you close this box.";
    }
    return text;
}

std::string snooze_button_text(std::uint32_t snooze_seconds) {
    return "&Snooze " + format_duration(snooze_seconds);
}

void tell_expiry(const std::string& name, const std::string& message, expiry_sound_t sound,
                 expiry_offer_t offer) {
    std::uint64_t loop = 0;
    if (sound == expiry_sound_t::looping) {
        loop = ++last_loop;
    }
    if (sound != expiry_sound_t::none) {
        playing_loop = loop;
    }
    waiting.push_back({name, message, loop, std::move(offer)});
    show_waiting();
}

std::size_t expiry_boxes_open() {
    return open_boxes;
}

std::size_t expiries_waiting() {
    return waiting.size();
}
