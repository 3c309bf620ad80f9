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
    std::vector<std::string> names_after = names;
    if (at < names_after.size()) {
        names_after.erase(names_after.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::vector<std::string> kept;
    bool lost = false;
    for (std::string& name : then_names(then)) {
        if (timer_named(names, name) == at && !timer_named(names_after, name)) {
            lost = true;
        } else {
            kept.push_back(std::move(name));
        }
    }
    return lost ? then_text(kept) : then;
}

bool then_loses_a_name(const std::string& then, const std::vector<std::string>& names,
                       std::size_t at) {
    return then_after_delete(then, names, at) != then;
}
