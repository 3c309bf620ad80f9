#include "basics/file_path.h"

#include <filesystem>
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
