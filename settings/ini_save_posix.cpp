/*
 * The edit already holds its changes, so they are not worked out again.
 */
#include "settings/ini_save.h"

ini_save_result write_ini_edit(whole_file_replacement_t& replacement, const ini_edit_t& edit,
                               const std::string& section, const changes_for_t&) {
    return write_ini_whole(replacement, edit, section);
}
