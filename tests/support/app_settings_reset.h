// The one settings object outlives each test. This puts every setting it
// registers back to its default, as a fresh program has them before its first
// load, so no test sees what an earlier one left; a setting added later is
// reset without this file knowing it.
#pragma once

#include "settings/app_settings.h"

#include <map>
#include <string>

namespace app_settings_reset_detail {

template <class value_t>
void take_values(const std::map<std::string, value_t*>& from,
                 const std::map<std::string, value_t*>& to) {
    for (const auto& [name, value] : from) {
        *to.at(name) = *value;
    }
}

} // namespace app_settings_reset_detail

inline void reset_app_settings() {
    using app_settings_reset_detail::take_values;
    const AppSettings defaults;
    take_values(defaults.bool_settings, app_settings.bool_settings);
    take_values(defaults.int_settings, app_settings.int_settings);
    take_values(defaults.list_settings, app_settings.list_settings);
    take_values(defaults.sparse_list_settings, app_settings.sparse_list_settings);
    take_values(defaults.optional_settings, app_settings.optional_settings);
}
