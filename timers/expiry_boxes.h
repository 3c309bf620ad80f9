// The boxes that tell the user a timer ran out. A box runs a message loop in
// which further expiries arrive, so boxes shown one inside the other would
// nest a box per timer, and a burst of due timers (a start with many
// recorded timers already due, say) would nest them until the stack ran out.
//
// Here at most most_expiry_boxes_open boxes are open at once. An expiry that
// finds them all open waits; whenever an open box is dismissed, the waiting
// timers are told, oldest first: one alone in its own ordinary box, several
// listed together, up to most_timers_per_box to a box, one box after the
// other. Every fired timer is told, unless the program ends first: a box
// closed by the quit message is followed by no more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Enough for every box of a handful of timers that ran out together to stay
// on screen until read, few enough that the boxes, each a nested message
// loop on the GUI thread's stack, never use more than a sliver of it.
constexpr std::size_t most_expiry_boxes_open = 8;

// Twenty lines still fit a box on a small screen with room to spare.
constexpr std::size_t most_timers_per_box = 20;

// The buttons the box of one timer that ran out offers besides OK.
constexpr int snooze_button_id = 1030;
constexpr int restart_button_id = 1031;

// What the user did with the box of one timer: OK (Escape and the close box
// included), Snooze or Restart.
enum class expiry_answer_t { ok, snooze, restart };

// Snooze and Restart, for a timer that did not start again as it ran out.
struct expiry_offer_t {
    // How long Snooze puts the timer off, for its button's text.
    std::uint32_t snooze_seconds = 0;
    // Given the answer once the box is dismissed, unless the program is
    // ending. Empty: the box offers OK alone.
    std::function<void(expiry_answer_t)> answered;
};

struct expiry_notice {
    std::string name;
    // The timer's message with its missed-due note, if any.
    std::string message;
    // The looping sound played for this timer, which ends when its box is
    // dismissed; 0 for none.
    std::uint64_t looping_sound = 0;
    // Offered only while the timer is told in a box of its own: a box that
    // lists several keeps OK alone.
    expiry_offer_t offer = {};
};

// The sound the caller started for the timer (desktop_t::play_sound) as it
// ran out, if any: the program plays one sound at a time, so a newer one
// replaces an older loop, which must then not be ended by the older box.
enum class expiry_sound_t { none, once, looping };

// Tells the user that a timer ran out: at once in its own box while fewer
// than the most are open, otherwise once boxes are dismissed. Returns when
// the boxes this call showed were dismissed, or at once when the timer has
// to wait. Its program and its sound are the caller's to start, before
// this; a looping sound is ended here when the box that tells the timer is
// dismissed, unless another sound has taken its place.
void tell_expiry(const std::string& name, const std::string& message,
                 expiry_sound_t sound = expiry_sound_t::none, expiry_offer_t offer = {});

// "&Snooze 5 mins": the Snooze button's text, with its access key.
std::string snooze_button_text(std::uint32_t snooze_seconds);

// The caption and text of the box that tells these timers: one timer's is
// its ordinary box; a list says how many more wait behind it
// (further_waiting), so the user knows more boxes follow.
std::string expiry_box_caption(const std::vector<expiry_notice>& told);
std::string expiry_box_text(const std::vector<expiry_notice>& told, std::size_t further_waiting);

// What is open and what waits right now (tests).
std::size_t expiry_boxes_open();
std::size_t expiries_waiting();
