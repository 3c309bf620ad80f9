// Saving an INI file as one replacement of the whole file
// (basics/whole_file.h). The save reads the file and decodes it as every
// read does (settings/ini_file.h), works out the changed keys from the
// values its section holds, and when the file's bytes are to change, has
// the copy beside the file hold the new bytes before it takes the file's
// place in one step. Killed or failing at any point, the save leaves either
// the old file or the new one, never a mix, and never an empty file.
//
// The new bytes are ini_bytes_with's, written whole into a fresh copy; the
// Windows build writes a few changed keys of a plain UTF-8 file through the
// system's profile functions instead, into a copy of the file on which it
// works the changes out again, so the file keeps the form those functions
// give it (settings/ini_save_win32.cpp).
#pragma once

#include "basics/text_file.h"
#include "basics/whole_file.h"
#include "settings/ini_file.h"
#include "settings/ini_text.h"

#include <functional>
#include <string>
#include <vector>

struct ini_save_result {
    bool saved = false;
    // The full path of the file, after any link: where it was saved, or
    // what could not be saved.
    std::string full_path;
    // The file's bytes as the save left them.
    std::string bytes;
};

// What to change, worked out from the values the file holds at the moment
// of the save (keyed by lowered name).
using changes_for_t =
    std::function<std::vector<ini_text::key_change>(const section_values_t& current)>;

// A read-only file is not replaced: the save fails; so does a path that
// holds no file (a folder, say). A file reached through a link is replaced
// where it lives, and the link stays. The file is written as UTF-8: a file
// with a byte-order mark keeps it, and a file in the legacy code page or in
// UTF-16 is rewritten whole, every line, even when no value changes (UTF-16
// becomes UTF-8 with the mark). A save that changes nothing writes nothing.
ini_save_result save_ini(const std::string& path, const std::string& section,
                         const changes_for_t& changes_for);

// The changes a save makes to a file, and the text it makes them to.
struct ini_edit_t {
    file_text_t text;
    std::vector<ini_text::key_change> changes;
    // The file was there and read.
    bool file_read = false;

    // Whether the save writes: a value changes, the file is not there yet,
    // or it is not in UTF-8.
    bool changes_bytes() const { return !changes.empty() || !file_read || text.rewritten_whole(); }
};

ini_edit_t ini_edit_of(const file_read_t& file, const std::string& section,
                       const changes_for_t& changes_for);

// The whole file as a save of it now would leave it (from nothing when it is
// missing or unreadable).
std::string ini_bytes_as_saved(const file_read_t& file, const std::string& section,
                               const changes_for_t& changes_for);

// The save's last step, once the file's bytes are to change: each platform
// gives its own.
ini_save_result write_ini_edit(whole_file_replacement_t& replacement, const ini_edit_t& edit,
                               const std::string& section, const changes_for_t& changes_for);

// The new bytes written whole into a fresh copy, which takes the file's place.
ini_save_result write_ini_whole(whole_file_replacement_t& replacement, const ini_edit_t& edit,
                                const std::string& section);
