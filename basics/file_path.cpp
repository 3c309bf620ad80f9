/*
 * Splits a path at its last slash of either kind: "a/b.txt" gives "a/" and "b.txt".
 */
#include "basics/file_path.h"

std::string folder_of(const std::string& file) {
    const auto last = file.find_last_of("\\/");
    return last == std::string::npos ? std::string(".") : file.substr(0, last + 1);
}

std::string file_name_of(const std::string& file) {
    const auto last = file.find_last_of("\\/");
    return last == std::string::npos ? file : file.substr(last + 1);
}
