// Runs one update check against a served release and prints, on one line:
// 1 if it handed over (0 if not), the seconds it took, the resident memory
// just before the check and the peak during it, in bytes. The updater goes
// into the folder that TEMP names. Used by update_download.sh.
//
//   update_download_bench BASE_URL PUBLIC_KEY_FILE
#include "update/update_check.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// A "Vm...:  1234 kB" line of /proc/self/status, in bytes.
long long status_bytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stoll(line.substr(key.size() + 1)) * 1024;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BASE_URL PUBLIC_KEY_FILE\n", argv[0]);
        return 2;
    }
    std::ifstream key_file(argv[2]);
    const std::string key((std::istreambuf_iterator<char>(key_file)),
                          std::istreambuf_iterator<char>());
    // Starts the peak over from what is resident now (Linux 4.0 and later).
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = status_bytes("VmRSS");

    const auto start = std::chrono::steady_clock::now();
    std::string message;
    const bool started = check_for_update("Clockmonger", argv[1], 115, message, key);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!started) {
        std::fprintf(stderr, "no hand-over: %s\n", message.c_str());
    }
    std::printf("%d %.6f %lld %lld\n", started ? 1 : 0, took.count(), before,
                status_bytes("VmHWM"));
    return 0;
}
