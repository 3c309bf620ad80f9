/*
 * Starts the program as a child process with this process's environment and reports only whether
 * the spawn succeeded.
 */
#include "tests/support/native_program.h"

#include <spawn.h>
#include <unistd.h>

extern char** environ;

bool start_native_program(const std::vector<std::string>& argv) {
    // posix_spawn takes pointers to non-const text, hence the copies.
    std::vector<std::string> copies = argv;
    std::vector<char*> args;
    for (auto& arg : copies) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0;
}
