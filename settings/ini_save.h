// Saving an INI file as one replacement of the whole file
// (basics/whole_file.h): the changes go into a copy beside it, which takes
// the file's place in one step. Killed or failing at any point, the save
// leaves either the old file or the new one, never a mix, and never an
// empty file. The Windows build edits the copy with the system's profile
// functions, so the file keeps the form they give it; other builds edit it
// with our own (settings/ini_text.h).
#pragma once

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

// A read-only file is not replaced: the save fails. A file reached through a
// link is replaced where it lives, and the link stays. The file is written as
// UTF-8 (basics/text_file.h): a file with a byte-order mark keeps it, and a
// file in the legacy code page or in UTF-16 is rewritten whole, every line,
// even when no value changes (UTF-16 becomes UTF-8 with the mark).
ini_save_result save_ini(const std::string& path, const std::string& section,
                         const changes_for_t& changes_for);

// The save of a file that is not missing, with the edit made here in one
// pass on the file's text (as read by basics/text_file.h) rather than by the
// profile functions: what every build does with a file they would not read
// right, and what the builds without them do with every file.
ini_save_result save_ini_text(whole_file_replacement_t& replacement, const file_read_t& file,
                              const std::string& section, const changes_for_t& changes_for);
