/*
 * Builds the update check's paths by string work alone, without touching the disk.
 */
#include "update/update_check_paths.h"

#include <cstring>

std::string temp_directory_from(const char* value, char separator) {
    // An equal length is refused too, since the terminator needs one byte.
    if (value == nullptr || std::strlen(value) >= update_path_buffer_size) {
        return {};
    }
    std::string directory = value;
    // "/tmp" becomes "/tmp/", but an empty value stays empty instead of turning into the root.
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

std::vector<std::string> updater_paths(const std::string& directory, const std::string& app_name) {
    std::vector<std::string> paths{directory + app_name + "_update.exe"};
    for (int number = 2; number <= 4; ++number) {
        paths.push_back(directory + app_name + "_update_" + std::to_string(number) + ".exe");
    }
    return paths;
}

std::string folder_for_message(const std::string& directory, char separator,
                               const std::string& current) {
    if (directory.empty()) {
        return current;
    }
    // Roots are "/" or the form "C:\"; cut to "C:", the latter would mean the current directory on
    // that drive.
    const bool root = directory.size() == 1 || (directory.size() == 3 && directory[1] == ':');
    if (!root && directory.back() == separator) {
        return directory.substr(0, directory.size() - 1);
    }
    return directory;
}
