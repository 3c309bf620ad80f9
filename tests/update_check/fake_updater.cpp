// Stands in for a released updater in the end-to-end tests: writes its
// parameters to "updater_ran.txt" beside itself and ends.
#include <fstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv) {
    std::string folder = argv[0];
#ifdef _WIN32
    char own_path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, own_path, sizeof own_path - 1);
    folder = own_path;
#endif
    const auto cut = folder.find_last_of("\\/");
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
    std::ofstream marker(folder + "updater_ran.txt", std::ios::binary);
    for (int i = 1; i < argc; ++i) {
        marker << argv[i] << '\n';
    }
    return 0;
}
