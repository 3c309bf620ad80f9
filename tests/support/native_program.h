// Starting a program of the machine the tests run on, without waiting for
// it: natively a child process; in the Windows build under Wine a native
// program of the host, which Wine starts when given its host path.
#pragma once

#include <string>
#include <vector>

// `argv[0]` is the program's host path; true when it was started.
bool start_native_program(const std::vector<std::string>& argv);
