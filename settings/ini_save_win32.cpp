#include "settings/ini_save.h"

#include "basics/byte_file.h"
#include "basics/text_file.h"
#include "basics/whole_file.h"
#include "settings/ini_file.h"
#include "settings/profile.h"

#include <windows.h>

#include <string>
#include <utility>

namespace {

// Above this many changed keys the copy is edited in one pass.
constexpr size_t most_profile_writes = 64;

} // namespace

ini_save_result save_ini(const std::string& path, const std::string& section,
                         const changes_for_t& changes_for) {
    ini_save_result result;
    whole_file_replacement_t replacement(path);
    const std::string& target = replacement.target();
    result.full_path = target;

    const path_kind kind = kind_of_path(target);
    if (kind != path_kind::file && kind != path_kind::missing) {
        return result;
    }
    const bool exists = kind == path_kind::file;
    if (exists) {
        const file_read_t file = ini_read_file(target);
        const file_text_t text = text_of_file(file.bytes);
        if (file.state != file_read_t::result::read || text.byte_order_mark ||
            text.rewritten_whole()) {
            return save_ini_text(replacement, file, section, changes_for);
        }
        // Most saves at the end change nothing: then no copy is made, and
        // the file as read is what it holds.
        if (changes_for(ini_text::section_values(text.text, section).value_or(section_values_t{}))
                .empty()) {
            result.saved = true;
            result.bytes = file.bytes;
            return result;
        }
    }

    // The changes are worked out on the copy, so what is written is measured
    // against exactly what is replaced.
    if (!replacement.prepare(exists ? whole_file_replacement_t::start::from_file
                                    : whole_file_replacement_t::start::empty)) {
        return result;
    }
    const std::string& copy = replacement.copy();
    file_read_t copied;
    if (exists) {
        copied = ini_read_file(copy);
        if (copied.state != file_read_t::result::read) {
            return result;
        }
    }
    const std::vector<ini_text::key_change> changes =
        changes_for(ini_section_values(copied, section));
    if (exists && changes.empty()) {
        replacement.discard();
        result.saved = true;
        result.bytes = std::move(copied.bytes);
        return result;
    }

    if (changes.size() <= most_profile_writes) {
        for (const ini_text::key_change& change : changes) {
            if (!profile().write_string(section.c_str(), change.key.c_str(),
                                        change.value ? change.value->c_str() : nullptr,
                                        copy.c_str())) {
                return result;
            }
        }
        // The profile functions keep files they have read or written in a
        // cache; this hands the copy's last changes to the file.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy.c_str());
        const file_read_t written = ini_read_file(copy);
        if (written.state != file_read_t::result::read) {
            return result;
        }
        result.bytes = written.bytes;
    } else {
        // Each profile write reads, scans and rewrites the whole file: for
        // thousands of keys (a first save, a file deleted while running)
        // that is minutes. The edit is then made in one pass, in the form
        // the profile functions give a file they edit in place.
        result.bytes = ini_text::with_values(copied.bytes, section, changes);
        if (!replacement.write(result.bytes)) {
            return result;
        }
    }
    result.saved = replacement.commit();
    return result;
}
