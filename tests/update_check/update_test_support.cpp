#include "update_test_support.h"

#include <cstdlib>

std::string test_data(const std::string& name) {
    return read_file(std::filesystem::path(UPDATE_TEST_DATA_DIR) / name);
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
