/*
 * Resolves paths through std::filesystem and looks programs up in the working directory first,
 * then along PATH. File system failures come back as error codes: a path that cannot be resolved
 * is returned as far as it got, and a file that cannot be checked counts as not found.
 */
#include "basics/file_path.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

std::string full_path_of(const std::string& path) {
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return error ? path : full.string();
}

std::string final_path_of(const std::string& path) {
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    if (error) {
        return path;
    }
    // Resolves every link on the way, the file's own included where it
    // exists; a missing file keeps its name in the resolved folder.
    const fs::path resolved = fs::weakly_canonical(full, error);
    return error ? full.string() : resolved.string();
}

bool found_by_name(const std::string& name) {
    const auto is_file = [](const std::filesystem::path& path) {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    };
    const bool has_extension = std::filesystem::path(name).has_extension();
    const auto found_in = [&](const std::filesystem::path& folder) {
        // "calc" is tried as "calc" and then "calc.exe"; "calc.sh" only as it stands.
        return is_file(folder / name) || (!has_extension && is_file(folder / (name + ".exe")));
    };
    if (found_in(".")) {
        return true;
    }
    const char* search = std::getenv("PATH");
    std::string_view folders = search != nullptr ? search : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty entry, as in "/bin::/usr/bin", is skipped; the working directory has already
        // been tried.
        if (!folder.empty() && found_in(std::filesystem::path(folder))) {
            return true;
        }
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return false;
}
