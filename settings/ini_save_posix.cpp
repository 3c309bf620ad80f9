#include "settings/ini_save.h"

#include "basics/whole_file.h"
#include "settings/ini_file.h"

ini_save_result save_ini(const std::string& path, const std::string& section,
                         const changes_for_t& changes_for) {
    whole_file_replacement_t replacement(path);
    return save_ini_text(replacement, ini_read_file(replacement.target()), section, changes_for);
}
