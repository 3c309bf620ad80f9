// The process and file services the update check needs. The Windows build
// uses the Win32 calls; the native build has its own sides so the whole check
// runs in native tests too.
#pragma once

#include <optional>
#include <string>

// Full path of the running program's executable; empty if it cannot be read.
std::string program_path();

// The temporary directory from "TEMP", ending in the platform's separator,
// or empty (see temp_directory_from).
std::string temp_directory();

// Deletes the file if it exists; the outcome is not reported.
void delete_file(const std::string& path);

// Creates or truncates the file and writes all bytes, without locking others
// out; the outcome is not reported.
void write_binary_file(const std::string& path, const std::string& bytes);

// The file's whole content, or nothing if it cannot be read.
std::optional<std::string> read_binary_file(const std::string& path);
