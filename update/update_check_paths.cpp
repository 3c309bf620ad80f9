#include "update/update_check_paths.h"

#include <cstring>

std::string temp_directory_from(const char* value, char separator) {
    if (value == nullptr || std::strlen(value) >= update_path_buffer_size) {
        return {};
    }
    std::string directory = value;
    if (!directory.empty() && directory.back() != separator) {
        directory += separator;
    }
    return directory;
}

std::string quote_if_blank(const std::string& text) {
    if (text.find(' ') == std::string::npos) {
        return text;
    }
    return "\"" + text + "\"";
}
