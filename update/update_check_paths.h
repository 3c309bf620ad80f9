// The path rules of the update check, kept apart from the system calls so
// they can be checked with any input.
#pragma once

#include "basics/file_path.h"

#include <cstddef>
#include <string>
#include <vector>

// Paths read from the system live in buffers of this many bytes.
constexpr std::size_t update_path_buffer_size = longest_path_bytes;

// The temporary directory named by a "TEMP" value: empty when the value is
// missing (nullptr) or would not fit in a path buffer with its terminator;
// otherwise the value with the separator appended unless it already ends in
// one. An empty directory puts the updater in the current directory.
std::string temp_directory_from(const char* value, char separator);

// The text as one shell parameter: between double quotes when it has a
// blank, bare otherwise.
std::string quote_if_blank(const std::string& text);

// Where an updater may be written, in the order tried: "<app>_update.exe" in
// the directory, then a few numbered names for when a file that cannot be
// deleted (a running or locked updater) holds the first.
std::vector<std::string> updater_paths(const std::string& directory, const std::string& app_name);

// The directory as the user should read it in a message: without its
// trailing separator unless it is a root, and `current` when it is empty.
std::string folder_for_message(const std::string& directory, char separator,
                               const std::string& current);
