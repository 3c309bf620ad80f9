#include "settings/ini_save.h"

#include "basics/text_file.h"
#include "basics/whole_file.h"

#include <utility>

ini_save_result save_ini_text(whole_file_replacement_t& replacement, const file_read_t& file,
                              const std::string& section, const changes_for_t& changes_for) {
    ini_save_result result;
    result.full_path = replacement.target();
    if (file.state == file_read_t::result::unreadable) {
        return result;
    }
    const file_text_t text = text_of_file(file.bytes);
    const std::vector<ini_text::key_change> changes =
        changes_for(ini_text::section_values(text.text, section).value_or(section_values_t{}));
    // A file in the legacy code page or in UTF-16 is never left as it is
    // once saved: values in UTF-8 among lines in another encoding would be
    // two encodings in one file.
    if (changes.empty() && file.state == file_read_t::result::read && !text.rewritten_whole()) {
        result.saved = true;
        result.bytes = file.bytes;
        return result;
    }
    std::string bytes =
        file_bytes_of(ini_text::with_values(text.text, section, changes), text.byte_order_mark);
    if (!replacement.prepare(whole_file_replacement_t::start::empty) || !replacement.write(bytes) ||
        !replacement.commit()) {
        return result;
    }
    result.saved = true;
    result.bytes = std::move(bytes);
    return result;
}
