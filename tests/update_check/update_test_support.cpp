#include "update_test_support.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string test_data(const std::string& name) {
    return read_file(std::filesystem::path(UPDATE_TEST_DATA_DIR) / name);
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void set_environment(const char* name, const char* value) {
#ifdef _WIN32
    // An empty value removes the variable from the C runtime's environment.
    _putenv_s(name, value ? value : "");
#else
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
#endif
}

scratch_dir_t::scratch_dir_t(const std::string& leaf) {
    static std::atomic<int> counter{0};
    static const auto base = std::filesystem::temp_directory_path();
    path_ =
        base /
        ("clockmonger-update-" + std::to_string(counter++) + "-" + std::to_string(std::rand())) /
        leaf;
    std::filesystem::create_directories(path_);
}

scratch_dir_t::~scratch_dir_t() {
    std::error_code ignored;
    std::filesystem::remove_all(path_.parent_path(), ignored);
}
