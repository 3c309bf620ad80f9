#include "timers/then_names.h"

#include "basics/text.h"

#include <cstddef>

std::vector<std::string> then_names(const std::string& then) {
    std::vector<std::string> names;
    std::size_t start = 0;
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

std::string then_text(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

std::optional<std::size_t> timer_named(const std::vector<std::string>& names,
                                       const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    const std::string lowered = to_lower(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (to_lower(names[i]) == lowered) {
            return i;
        }
    }
    return std::nullopt;
}

namespace {

// The names left once the timer at `at` has gone.
std::vector<std::string> without(std::vector<std::string> names, std::size_t at) {
    if (at < names.size()) {
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return names;
}

bool gone_with(const std::string& name, const std::vector<std::string>& names, std::size_t at,
               const std::vector<std::string>& names_after) {
    return timer_named(names, name) == at && !timer_named(names_after, name);
}

} // namespace

std::string then_after_rename(const std::string& then, const std::vector<std::string>& names,
                              std::size_t at, const std::string& new_name) {
    std::vector<std::string> listed = then_names(then);
    bool renamed = false;
    for (std::string& name : listed) {
        if (timer_named(names, name) == at && name != new_name) {
            name = new_name;
            renamed = true;
        }
    }
    return renamed ? then_text(listed) : then;
}

std::string then_after_delete(const std::string& then, const std::vector<std::string>& names,
                              std::size_t at) {
    if (!then_loses_a_name(then, names, at)) {
        return then;
    }
    const std::vector<std::string> names_after = without(names, at);
    std::vector<std::string> kept;
    for (std::string& name : then_names(then)) {
        if (!gone_with(name, names, at, names_after)) {
            kept.push_back(std::move(name));
        }
    }
    return then_text(kept);
}

bool then_loses_a_name(const std::string& then, const std::vector<std::string>& names,
                       std::size_t at) {
    const std::vector<std::string> names_after = without(names, at);
    for (const std::string& name : then_names(then)) {
        if (gone_with(name, names, at, names_after)) {
            return true;
        }
    }
    return false;
}
