// The name that stands for one settings file among running programs: the
// same for every spelling of the file's full path that differs only in the
// case of its letters, and usable as a kernel object's name (no backslash,
// short).
#pragma once

#include <string>

// program + "-" + 16 hexadecimal digits of a hash of the path with its ASCII
// letters upper-cased. full_path must already be absolute and normalised.
std::string instance_name(const std::string& program, const std::string& full_path);
