/*
 * Collects exact and case-blind matches apart in one pass; once an exact one turns up, the
 * case-blind ones no longer matter, so lowering further names is skipped.
 */
#include "timers/timer_names.h"

#include "basics/text.h"

std::vector<std::size_t> names_picked(const std::vector<std::string>& names,
                                      const std::string& name) {
    std::vector<std::size_t> exact;
    std::vector<std::size_t> caseless;
    const std::string lowered = to_lower(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            exact.push_back(i);
        } else if (exact.empty() && to_lower(names[i]) == lowered) {
            caseless.push_back(i);
        }
    }
    return exact.empty() ? caseless : exact;
}
