// A small framework that binds named settings to members of a settings object
// and keeps them in the section "Settings" of an INI file, in the
// private-profile format. A settings type derives from cfg_base_t, passes the
// file's path and registers each member under a key name with a default;
// load fills every registered member from the file, save writes back every
// one whose value the file does not already hold. Every read, a load's and
// a single key's, decodes the file's bytes and finds the values in them as
// the profile functions would (settings/ini_file.h, held to the system's
// functions by a test): a call per key, or the system's read of a whole
// section, takes ten times as long on a file of thousands of stored timers.
// A save replaces the whole file in one step (settings/ini_save.h) and says
// when it failed.
#pragma once

#include "settings/ini_text.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class cfg_base_t {
  public:
    explicit cfg_base_t(std::string path);
    // The maps hold addresses of this object's members: a copy would point
    // into the original.
    cfg_base_t(const cfg_base_t&) = delete;
    cfg_base_t& operator=(const cfg_base_t&) = delete;

    // Each sets the member to the default and enters it under the name,
    // replacing an earlier registration of the name in the same kind.
    void add_bool(const std::string& name, bool& member, bool default_value);
    void add_int(const std::string& name, std::int32_t& member, std::int32_t default_value);
    void add_list(const std::string& name, std::vector<std::string>& member,
                  const std::vector<std::string>& default_list);
    // Keys name1, name2, ... that each may be there or not, independently:
    // the member holds the present ones by index (name1 at 0). Load reads
    // every present one, gaps and all; save writes each member element and
    // deletes the file's keys of that name whose index the member lacks. A
    // file without such keys stays without them.
    void add_sparse_list(const std::string& name, std::map<std::size_t, std::string>& member);
    // One key that may be absent: load makes the member nothing when the file
    // lacks it, save writes it only when it holds a value (and deletes it
    // from the file when it holds none).
    void add_optional(const std::string& name, std::optional<std::string>& member);

    // Reads the file once. Members whose keys are absent keep their current
    // values; a list is read from index 1 up to the first missing index, and
    // is empty when its first key is missing. A missing or unreadable file
    // changes nothing. Always true.
    bool load();
    // Brings the file to the members' values (bools, ints, lists, then
    // sparse lists and optional keys, each kind in byte-wise name order), writing only keys whose
    // value differs, and deletes a list's stale keys after its last element, up to the first gap.
    // False when the file could not be replaced (read-only, no room, no access): it is then left as
    // it was.
    bool save();
    // The changes save makes to a file whose section holds these values
    // (keyed by lowered name): the keys whose value differs, and a list's
    // stale keys (a null value) after its last element, up to the first gap.
    std::vector<ini_text::key_change> changes_against(const section_values_t& current) const;
    // Whether the key is there with a value other than the absent marker.
    bool key_exists(const std::string& section, const std::string& key) const;
    // The whole file as a save now would leave it, worked out from the file
    // as it is (from nothing when it is missing or unreadable).
    std::string text_as_saved() const;

    // Whether the file holds anything else than what this object last read
    // from it or wrote to it (or it was never read): a save should read it
    // in first. Its own writes do not count.
    bool changed_on_disk() const;
    // The full path of the file the last save could not replace; empty after
    // a save that worked.
    const std::string& failed_save_path() const { return failed_path; }

    // Ordered by plain byte-wise comparison, which is the order of load and save.
    std::map<std::string, bool*> bool_settings;
    std::map<std::string, std::int32_t*> int_settings;
    std::map<std::string, std::vector<std::string>*> list_settings;
    std::map<std::string, std::map<std::size_t, std::string>*> sparse_list_settings;
    std::map<std::string, std::optional<std::string>*> optional_settings;
    // Passed unchanged to every profile call; a relative path is resolved
    // against the working directory at the time of each call.
    std::string ini_path;
    std::int32_t main_window_width = 0;
    std::int32_t main_window_height = 0;

  private:
    struct file_mark_t {
        bool known = false;
        int state = 0;
        std::uint64_t hash = 0;
        std::size_t size = 0;
    };
    void remember(int state, const std::string& bytes);
    static file_mark_t mark_of(int state, const std::string& bytes);

    file_mark_t seen;
    std::string failed_path;
};

// The sentinel that tells a missing key from a present one: a key that holds
// it reads as absent wherever presence counts (key_exists, the end of a
// list, an optional key).
inline constexpr const char* cfg_base_t_absent_marker = "cfg_base_t_DUMMY";
bool is_absent_marker(std::string_view value);

// The primitives on one key of one section of the file at path. A read
// decodes the file as the load does; a write is ini_write_string's
// (settings/ini_file.h).

// The key's whole value, however long, or the default when it is absent.
std::string read_string(const std::string& section, const std::string& key,
                        const std::string& default_text, const std::string& path);
std::int32_t read_int(const std::string& section, const std::string& key,
                      std::int32_t default_value, const std::string& path);
// "1" and any casing of "true", blanks around them allowed, are true; any
// other present text, the empty text included, is false.
bool read_bool(const std::string& section, const std::string& key, bool default_value,
               const std::string& path);
void write_string(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& path);
void write_int(const std::string& section, const std::string& key, std::int32_t value,
               const std::string& path);
void write_bool(const std::string& section, const std::string& key, bool value,
                const std::string& path);
void delete_key(const std::string& section, const std::string& key, const std::string& path);
