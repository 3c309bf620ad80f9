#include "settings/ini_save.h"

#include "settings/profile.h"

#include <windows.h>

#include <string>
#include <utility>

namespace {

// Each profile write reads, scans and rewrites the whole file: for
// thousands of keys (a first save, a file deleted while running) that is
// minutes. Above this many changed keys the new bytes are written whole.
constexpr size_t most_profile_writes = 64;

// The system's functions would not read a file with a byte-order mark or in
// another encoding as the program does.
bool for_the_profile_functions(const ini_edit_t& edit) {
    return edit.changes.size() <= most_profile_writes && !edit.text.byte_order_mark &&
           !edit.text.rewritten_whole();
}

} // namespace

// A few changed keys go through the system's profile functions, so the file
// keeps the form they give a file they edit.
ini_save_result write_ini_edit(whole_file_replacement_t& replacement, const ini_edit_t& edit,
                               const std::string& section, const changes_for_t& changes_for) {
    if (!for_the_profile_functions(edit)) {
        return write_ini_whole(replacement, edit, section);
    }
    ini_save_result result;
    result.full_path = replacement.target();
    // The changes are worked out again on the copy, so what is written is
    // measured against exactly what is replaced.
    if (!replacement.prepare(edit.file_read ? whole_file_replacement_t::start::from_file
                                            : whole_file_replacement_t::start::empty)) {
        return result;
    }
    const std::string& copy = replacement.copy();
    file_read_t copied;
    if (edit.file_read) {
        copied = ini_read_file(copy);
        if (copied.state != file_read_t::result::read) {
            return result;
        }
    }
    const ini_edit_t on_copy = ini_edit_of(copied, section, changes_for);
    if (!on_copy.changes_bytes()) {
        replacement.discard();
        result.saved = true;
        result.bytes = std::move(copied.bytes);
        return result;
    }
    if (for_the_profile_functions(on_copy)) {
        for (const ini_text::key_change& change : on_copy.changes) {
            if (!profile().write_string(section.c_str(), change.key.c_str(),
                                        change.value ? change.value->c_str() : nullptr,
                                        copy.c_str())) {
                return result;
            }
        }
        // The profile functions keep files they have read or written in a
        // cache; this hands the copy's last changes to the file.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy.c_str());
        file_read_t written = ini_read_file(copy);
        if (written.state != file_read_t::result::read) {
            return result;
        }
        result.bytes = std::move(written.bytes);
    } else {
        // The file changed between its read and its copy.
        result.bytes = ini_bytes_with(on_copy.text, section, on_copy.changes);
        if (!replacement.write(result.bytes)) {
            return result;
        }
    }
    result.saved = replacement.commit();
    return result;
}
