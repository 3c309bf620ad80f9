/*
 * Binds named settings to member variables and moves them between those members and one section of
 * an INI file. The add_ functions record each member's address under its key name; load writes
 * through those addresses, and changes_against reads through them to list only the keys that
 * differ from the file. save and text_as_saved both build on that list. A mark of the bytes last
 * loaded or saved lets changed_on_disk notice edits from outside. The free functions handle single
 * keys directly in a file, past the members.
 */
#include "settings/cfg_base.h"

#include "basics/text.h"
#include "settings/ini_file.h"
#include "settings/ini_save.h"
#include "settings/ini_text.h"
#include "settings/profile.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

const std::string settings_section = "Settings";

// The index of a key "<name><digits>" given lowered: name1 is 0. Only plain
// decimal indexes from 1 count ("name01" and "name0" are other keys), and
// none past a billion, which no file of timers reaches.
std::optional<std::size_t> sparse_index(std::string_view lowered_key,
                                        std::string_view lowered_name) {
    // With the name "timerat", the key "timerat12" gives index 11. A longer name that shares the
    // start does no harm: for "timersound", the key "timersoundloop3" leaves "loop3", which is no
    // number.
    if (!lowered_key.starts_with(lowered_name)) {
        return std::nullopt;
    }
    const auto number = decimal_number(lowered_key.substr(lowered_name.size()), 999'999'999,
                                       leading_zeros::refused);
    if (!number) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*number - 1);
}

// The value of a lowered name as key_exists sees it: nothing for an absent
// key or one that holds the absent marker.
std::optional<std::string_view> present_value(const section_values_t& values,
                                              std::string_view lowered_name) {
    // The result is a view, not a copy, so it must not outlive the values it was found in.
    const std::optional<std::string_view> value = values.find(lowered_name);
    return value && !is_absent_marker(*value) ? value : std::nullopt;
}

// Puts the comparison off until the section's current contents are at hand. The callable holds a
// reference, so the settings must outlive it; both users pass it straight into a call.
changes_for_t changes_of(const cfg_base_t& settings) {
    return
        [&settings](const section_values_t& current) { return settings.changes_against(current); };
}

} // namespace

// A setting whose real text equals the marker cannot be told from a missing one.
bool is_absent_marker(std::string_view value) {
    return value == cfg_base_t_absent_marker;
}

// Each read decodes the file as the load does, so a key reads the same
// through either.
std::string read_string(const std::string& section, const std::string& key,
                        const std::string& default_text, const std::string& path) {
    // The whole file is read and decoded for each key, which suits single lookups; load reads it
    // once for all its settings.
    return ini_string(profile().read_file(path), section, key, default_text);
}

std::int32_t read_int(const std::string& section, const std::string& key,
                      std::int32_t default_value, const std::string& path) {
    return static_cast<std::int32_t>(
        ini_int(profile().read_file(path), section, key, default_value));
}

bool read_bool(const std::string& section, const std::string& key, bool default_value,
               const std::string& path) {
    // The default goes in as text, so a missing key takes the same route as a stored value.
    return is_1_or_true(read_string(section, key, default_value ? "1" : "0", path));
}

void write_string(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& path) {
    // Touches only the file: registered members keep their values until the next load, and
    // changed_on_disk reports an altered file as changed.
    ini_write_string(section.c_str(), key.c_str(), value.c_str(), path.c_str());
}

void write_int(const std::string& section, const std::string& key, std::int32_t value,
               const std::string& path) {
    write_string(section, key, std::to_string(value), path);
}

void write_bool(const std::string& section, const std::string& key, bool value,
                const std::string& path) {
    write_string(section, key, value ? "true" : "false", path);
}

void delete_key(const std::string& section, const std::string& key, const std::string& path) {
    // The null value sets this apart from write_string, which cannot pass one: even an empty
    // string gives a non-null pointer.
    ini_write_string(section.c_str(), key.c_str(), nullptr, path.c_str());
}

// Only the base's own members are registered here. A derived class registers its own in its
// constructor body, when they exist and can take their defaults.
cfg_base_t::cfg_base_t(std::string path) : ini_path(std::move(path)) {
    add_int("MainWindowWidth", main_window_width, 500);
    add_int("MainWindowHeight", main_window_height, 300);
}

// The default is applied at once and not kept, so a later load that lacks the key leaves the
// current value. The table keeps the member's address, so the member must stay where it is; a
// second registration under the same name replaces the first.
void cfg_base_t::add_bool(const std::string& name, bool& member, bool default_value) {
    member = default_value;
    bool_settings[name] = &member;
}

void cfg_base_t::add_int(const std::string& name, std::int32_t& member,
                         std::int32_t default_value) {
    member = default_value;
    int_settings[name] = &member;
}

void cfg_base_t::add_list(const std::string& name, std::vector<std::string>& member,
                          const std::vector<std::string>& default_list) {
    member = default_list;
    list_settings[name] = &member;
}

// Takes no default: an index without an entry is the normal case, so the map starts empty.
void cfg_base_t::add_sparse_list(const std::string& name,
                                 std::map<std::size_t, std::string>& member) {
    member.clear();
    sparse_list_settings[name] = &member;
}

void cfg_base_t::add_optional(const std::string& name, std::optional<std::string>& member) {
    member.reset();
    optional_settings[name] = &member;
}

bool cfg_base_t::key_exists(const std::string& section, const std::string& key) const {
    // The marker serves as the default, so a missing key comes back as the marker itself. This
    // asks the file as it is now, not the members.
    return !is_absent_marker(read_string(section, key, cfg_base_t_absent_marker, ini_path));
}

cfg_base_t::file_mark_t cfg_base_t::mark_of(int state, const std::string& bytes) {
    // Only to tell the file's contents from what was seen last.
    return {true, state, fnv1a_64(bytes), bytes.size()};
}

void cfg_base_t::remember(int state, const std::string& bytes) {
    seen = mark_of(state, bytes);
}

bool cfg_base_t::changed_on_disk() const {
    if (!seen.known) {
        // Before the first load or save there is nothing to compare with, so the file counts as
        // changed.
        return true;
    }
    const file_read_t file = profile().read_file(ini_path);
    const file_mark_t now = mark_of(static_cast<int>(file.state), file.bytes);
    // The state is compared too, so a vanished file differs from an empty one. The mark is not
    // updated here: the answer stays true until a load or save, or until the old contents return.
    return now.state != seen.state || now.size != seen.size || now.hash != seen.hash;
}

bool cfg_base_t::load() {
    // The bytes are taken before the values: an edit in between then shows as
    // a change still to read, never as one already read.
    file_read_t file = profile().read_file(ini_path);
    // Must come before the bytes are moved away below. A file that could not be read is marked as
    // well, so it does not count as changed again until its state or bytes differ.
    remember(static_cast<int>(file.state), file.bytes);
    // Without a readable file every member keeps its value, and the load still counts as done.
    if (file.state != file_read_t::result::read) {
        return true;
    }
    const section_values_t values = ini_section_values(std::move(file), settings_section);
    const auto value_of = [&values](const std::string& name) {
        return values.find(to_lower(name));
    };

    for (auto& [name, member] : bool_settings) {
        if (const std::optional<std::string_view> value = value_of(name)) {
            *member = is_1_or_true(*value);
        }
    }
    for (auto& [name, member] : int_settings) {
        const std::optional<std::string_view> value = value_of(name);
        // An empty number is passed over: "MainWindowWidth=" keeps the current width.
        if (value && !value->empty()) {
            *member = static_cast<std::int32_t>(ini_text::to_profile_int(*value));
        }
    }
    for (auto& [name, member] : list_settings) {
        // A list whose keys are all gone from the file was emptied there.
        member->clear();
        // One key text for the whole list, its number replaced in place: with
        // thousands of stored timers, a fresh key and its lowered copy for
        // each element are felt at start.
        std::string key = to_lower(name);
        const std::size_t name_size = key.size();
        // Reading ends at the first missing number: keys 1, 2 and 4 give two elements. A key with
        // an empty value is still an element, so parallel lists keep their places.
        for (size_t index = 1;; ++index) {
            key.resize(name_size);
            key += std::to_string(index);
            const std::optional<std::string_view> value = present_value(values, key);
            if (!value) {
                break;
            }
            member->emplace_back(*value);
        }
    }
    for (auto& [name, member] : sparse_list_settings) {
        member->clear();
        const std::string lowered = to_lower(name);
        // Gaps are normal here, so counting up would stop too early; the section's keys are
        // scanned instead and each number found becomes an index.
        for (const auto& [key, value] : values) {
            const auto index = sparse_index(key, lowered);
            if (index && !is_absent_marker(value)) {
                (*member)[*index] = std::string(value);
            }
        }
    }
    for (auto& [name, member] : optional_settings) {
        if (const std::optional<std::string_view> value = present_value(values, to_lower(name))) {
            *member = std::string(*value);
        } else {
            // Unlike the plain bools and ints, an optional setting missing from the file loses its
            // value, since absence has a meaning of its own.
            member->reset();
        }
    }
    return true;
}

// Lists what has to change in the given section to match the members: a text sets the key, no text
// removes it. Keys that belong to no registered setting are not mentioned, and the members stay as
// they are.
std::vector<ini_text::key_change>
cfg_base_t::changes_against(const section_values_t& current) const {
    std::vector<ini_text::key_change> changes;
    const auto value_of = [&current](const std::string& name) {
        return current.find(to_lower(name));
    };
    const auto set = [&](const std::string& name, const std::string& text) {
        const std::optional<std::string_view> value = value_of(name);
        // The texts are compared, not their meanings: a true setting stored as "1" is rewritten as
        // "true". A missing key is added even when the member holds its default.
        if (!value || *value != text) {
            changes.push_back({name, text});
        }
    };
    for (const auto& [name, member] : bool_settings) {
        set(name, *member ? "true" : "false");
    }
    for (const auto& [name, member] : int_settings) {
        set(name, std::to_string(*member));
    }
    for (const auto& [name, member] : list_settings) {
        // One lowered key for the whole list, as the load has it: a save
        // with thousands of stored timers looks each of them up.
        std::string key = to_lower(name);
        const std::size_t name_size = key.size();
        // Each call rewrites the one shared key, so the reference is good only until the next
        // call. Index 0 gives number 1.
        const auto key_at = [&](std::size_t index) -> const std::string& {
            key.resize(name_size);
            key += std::to_string(index + 1);
            return key;
        };
        for (size_t index = 0; index < member->size(); ++index) {
            const std::optional<std::string_view> value = current.find(key_at(index));
            if (!value || *value != (*member)[index]) {
                // The key is spelled out in its registered case only for an element that differs;
                // lookups use the lowered one.
                changes.push_back({name + std::to_string(index + 1), (*member)[index]});
            }
        }
        // Removes what a shortened list leaves behind, or the next load would read it back. With
        // two elements and keys 1 to 4 in the file, 3 and 4 are removed and the missing 5 ends the
        // loop.
        for (size_t index = member->size(); present_value(current, key_at(index)); ++index) {
            changes.push_back({name + std::to_string(index + 1), std::nullopt});
        }
    }
    for (const auto& [name, member] : sparse_list_settings) {
        for (const auto& [index, text] : *member) {
            set(name + std::to_string(index + 1), text);
        }
        const std::string lowered = to_lower(name);
        std::vector<std::size_t> stale;
        for (const auto& [key, value] : current) {
            const auto index = sparse_index(key, lowered);
            // Finds keys in the file whose entry is gone from the map: with only index 0 left,
            // "TimerAt3" gives index 2 and is stale. Keys holding the marker already read as
            // absent and are left alone.
            if (index && member->count(*index) == 0 && !is_absent_marker(value)) {
                stale.push_back(*index);
            }
        }
        // In index order, so the same file always gives the same changes.
        std::sort(stale.begin(), stale.end());
        for (const std::size_t index : stale) {
            changes.push_back({name + std::to_string(index + 1), std::nullopt});
        }
    }
    for (const auto& [name, member] : optional_settings) {
        // An empty text is still a value and is written; only a setting without a value has its
        // key removed.
        if (member->has_value()) {
            set(name, **member);
        } else if (present_value(current, to_lower(name))) {
            changes.push_back({name, std::nullopt});
        }
    }
    return changes;
}

bool cfg_base_t::save() {
    // The changes are passed as a callable, so they are worked out against the contents save_ini
    // supplies, not against what the last load saw.
    ini_save_result result = save_ini(ini_path, settings_section, changes_of(*this));
    if (!result.saved) {
        // The mark of the file stays as it was, since nothing is known to have been written.
        failed_path = result.full_path;
        return false;
    }
    failed_path.clear();
    // Marks the written bytes as seen, so the program's own save does not show up as an outside
    // change.
    remember(static_cast<int>(file_read_t::result::read), result.bytes);
    return true;
}

// Reads the file afresh and applies the same changes as save, but writes nothing and leaves both
// the mark and the failed path alone.
std::string cfg_base_t::text_as_saved() const {
    return ini_bytes_as_saved(profile().read_file(ini_path), settings_section, changes_of(*this));
}
