/*
 * Splits a Then into its names, finds the stored timer each one picks, and rewrites the text when
 * a timer is renamed or deleted. Both rewrites go through then_with, which tests each name against
 * the stored names and joins what stays with a comma and a blank. The names passed in must be
 * those from before the change, with the timer still at its place.
 */
#include "timers/then_names.h"

#include "basics/text.h"
#include "timers/timer_names.h"

#include <cstddef>

std::vector<std::string> then_names(const std::string& then) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Equality lets a trailing comma or an empty Then give one last empty piece, which is dropped;
    // after the final piece start is size + 1 and the loop ends.
    while (start <= then.size()) {
        const std::size_t comma = then.find(',', start);
        const std::size_t end = comma == std::string::npos ? then.size() : comma;
        std::string name = trim(then.substr(start, end - start));
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
        start = end + 1;
    }
    return names;
}

std::optional<std::size_t> timer_named(const std::vector<std::string>& names,
                                       const std::string& name) {
    const std::vector<std::size_t> picked = names_picked(names, name);
    if (picked.empty()) {
        return std::nullopt;
    }
    return picked.front();
}

namespace {

// Whether a timer besides the one at `at` answers to the name.
bool another_answers(const std::vector<std::string>& names, std::size_t at,
                     const std::string& name) {
    const std::string lowered = to_lower(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // In any case of the letters, as a name without an exact match still picks one: with "Tea"
        // and "tea" stored, a Then of "Tea" outlives the deletion of "Tea".
        if (i != at && to_lower(names[i]) == lowered) {
            return true;
        }
    }
    return false;
}

// The Then with each name that picks the timer at `at` renamed to
// *new_name, or, with none, taken out unless another timer answers to it;
// byte for byte as it was when no name changes.
std::string then_with(const std::string& then, const std::vector<std::string>& names,
                      std::size_t at, const std::string* new_name) {
    std::string changed;
    bool any = false;
    for (const std::string& name : then_names(then)) {
        const std::string* kept = &name;
        // A name that picks no timer gives an empty optional, which equals no place, so it is
        // kept.
        if (timer_named(names, name) == at) {
            if (new_name != nullptr && name != *new_name) {
                kept = new_name;
                any = true;
            } else if (new_name == nullptr && !another_answers(names, at, name)) {
                kept = nullptr;
                any = true;
            }
        }
        if (kept != nullptr) {
            changed += (changed.empty() ? "" : ", ") + *kept;
        }
    }
    // The joined text may differ in its blanks alone ("Tea,Eggs" becomes "Tea, Eggs"), so it is
    // used only when a name changed.
    return any ? changed : then;
}

} // namespace

std::string then_after_rename(const std::string& then, const std::vector<std::string>& names,
                              std::size_t at, const std::string& new_name) {
    return then_with(then, names, at, &new_name);
}

std::string then_after_delete(const std::string& then, const std::vector<std::string>& names,
                              std::size_t at) {
    return then_with(then, names, at, nullptr);
}

bool then_loses_a_name(const std::string& then, const std::vector<std::string>& names,
                       std::size_t at) {
    return then_after_delete(then, names, at) != then;
}
