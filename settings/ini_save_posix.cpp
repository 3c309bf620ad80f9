#include "settings/ini_save.h"

#include "basics/whole_file.h"
#include "settings/ini_file.h"

ini_save_result save_ini(const std::string& path, const std::string& section,
                         const changes_for_t& changes_for) {
    ini_save_result result;
    whole_file_replacement_t replacement(path);
    result.full_path = replacement.target();

    const file_read_t file = ini_read_file(result.full_path);
    if (file.state == file_read_t::result::unreadable) {
        return result;
    }
    const std::vector<ini_text::key_change> changes = changes_for(
        ini_text::section_values(file.bytes, section).value_or(ini_text::section_values_t{}));
    if (changes.empty() && file.state == file_read_t::result::read) {
        result.saved = true;
        result.bytes = file.bytes;
        return result;
    }
    std::string bytes = ini_text::with_values(file.bytes, section, changes);
    if (!replacement.prepare(whole_file_replacement_t::start::empty) || !replacement.write(bytes) ||
        !replacement.commit()) {
        return result;
    }
    result.saved = true;
    result.bytes = std::move(bytes);
    return result;
}
