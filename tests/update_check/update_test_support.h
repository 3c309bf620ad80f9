// Shared pieces of the update-check tests: the scripted desktop, the key
// material made at build time, and a temporary folder per test.
#pragma once

#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <string>

// A file made by the build (keys, signed fixture); empty if missing.
std::string test_data(const std::string& name);

// Sets or (with nullptr) removes an environment variable for this process.
void set_environment(const char* name, const char* value);
