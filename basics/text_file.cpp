#include "basics/text_file.h"

#include "basics/utf8.h"

#include <utility>

file_text_t text_of_file(std::string bytes) {
    file_text_t file;
    if (bytes.starts_with(utf8_byte_order_mark)) {
        file.byte_order_mark = true;
        file.text = bytes.substr(utf8_byte_order_mark.size());
        return file;
    }
    if (program_works_in_utf8() && !is_utf8(bytes)) {
        file.from_legacy_code_page = true;
        file.text = utf8_from_legacy_code_page(bytes);
        return file;
    }
    file.text = std::move(bytes);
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
