#include "basics/text_file.h"

#include "basics/utf8.h"

file_text_t text_of_file(std::string_view bytes) {
    file_text_t file;
    if (bytes.substr(0, utf8_byte_order_mark.size()) == utf8_byte_order_mark) {
        file.byte_order_mark = true;
        file.text = bytes.substr(utf8_byte_order_mark.size());
        return file;
    }
    if (program_works_in_utf8() && !is_utf8(bytes)) {
        file.from_legacy_code_page = true;
        file.text = utf8_from_legacy_code_page(bytes);
        return file;
    }
    file.text = bytes;
    return file;
}

std::string file_bytes_of(std::string_view text, bool byte_order_mark) {
    std::string bytes;
    bytes.reserve(text.size() + utf8_byte_order_mark.size());
    if (byte_order_mark) {
        bytes = utf8_byte_order_mark;
    }
    bytes += text;
    return bytes;
}
