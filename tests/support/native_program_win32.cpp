#include "tests/support/native_program.h"

#include <windows.h>

bool start_native_program(const std::vector<std::string>& argv) {
    // Wine maps drive Z: to the host's root and splits the command line
    // back into arguments the Windows way; none of ours holds a quote.
    std::string command = "Z:" + argv[0];
    for (std::size_t i = 1; i < argv.size(); ++i) {
        command += " \"" + argv[i] + "\"";
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    // A native program has no Windows handles worth keeping.
    if (process.hProcess != nullptr) {
        CloseHandle(process.hProcess);
    }
    if (process.hThread != nullptr) {
        CloseHandle(process.hThread);
    }
    return true;
}
