// Runs one update check from wherever this program was copied to, answering
// the question with OK, and writes what it would start to a file:
//   update_check_probe BASE_URL PUBLIC_KEY_FILE OUTPUT_FILE
// Lines: the result (1 or 0), the updater file, its parameters.
#include "update/update_check.h"
#include "update_test_support.h"

#include <fstream>

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    scripted_desktop_t desktop;
    std::string message;
    const bool started = check_for_update("Clockmonger", argv[1], 115, message, read_file(argv[2]));
    std::ofstream out(argv[3], std::ios::binary);
    out << (started ? 1 : 0) << '\n';
    for (const auto& launch : desktop.launches) {
        out << launch.file << '\n' << launch.parameters.value_or("(null)") << '\n';
    }
    return 0;
}
