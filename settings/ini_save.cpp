/*
 * Reads the target, lets the caller's changes_for work out the edit from the values the section
 * holds now, and writes only when that edit changes bytes. save_ini checks the path and hands a
 * real change to the platform's write_ini_edit, which may come back to write_ini_whole.
 * ini_bytes_as_saved builds the same edit but only returns the bytes.
 */
#include "settings/ini_save.h"

#include "basics/byte_file.h"

#include <utility>

ini_edit_t ini_edit_of(const file_read_t& file, const std::string& section,
                       const changes_for_t& changes_for) {
    ini_edit_t edit;
    edit.file_read = file.state == file_read_t::result::read;
    edit.text = ini_file_text(file);
    edit.changes = changes_for(ini_section_values(edit.text, section));
    return edit;
}

std::string ini_bytes_as_saved(const file_read_t& file, const std::string& section,
                               const changes_for_t& changes_for) {
    const ini_edit_t edit = ini_edit_of(file, section, changes_for);
    return ini_bytes_with(edit.text, section, edit.changes);
}

ini_save_result write_ini_whole(whole_file_replacement_t& replacement, const ini_edit_t& edit,
                                const std::string& section) {
    ini_save_result result;
    result.full_path = replacement.target();
    std::string bytes = ini_bytes_with(edit.text, section, edit.changes);
    // The steps must run in this order, and the first failure ends them: the result then goes back
    // with saved still false and the path set, so the caller can name the file.
    if (!replacement.prepare(whole_file_replacement_t::start::empty) || !replacement.write(bytes) ||
        !replacement.commit()) {
        return result;
    }
    result.saved = true;
    result.bytes = std::move(bytes);
    return result;
}

ini_save_result save_ini(const std::string& path, const std::string& section,
                         const changes_for_t& changes_for) {
    ini_save_result result;
    whole_file_replacement_t replacement(path);
    result.full_path = replacement.target();
    // Reading a device or a pipe by that name could block or never end.
    const path_kind kind = kind_of_path(result.full_path);
    if (kind != path_kind::file && kind != path_kind::missing) {
        return result;
    }
    // With no file on disk this keeps the state missing, and the edit starts from an empty text.
    file_read_t file;
    if (kind == path_kind::file) {
        file = ini_read_file(result.full_path);
    }
    if (file.state == file_read_t::result::unreadable) {
        return result;
    }
    // The edit works on its own copy of the bytes, so file.bytes can still be moved out below.
    const ini_edit_t edit = ini_edit_of(file, section, changes_for);
    // Most saves at the end change nothing: then no copy is made, and the
    // file as read is what it holds.
    if (!edit.changes_bytes()) {
        result.saved = true;
        result.bytes = std::move(file.bytes);
        return result;
    }
    return write_ini_edit(replacement, edit, section, changes_for);
}
