// The process and file services the update check needs. The Windows build
// uses the Win32 calls; the native build has its own sides so the whole check
// runs in native tests too.
#pragma once

#include "update/sha256.h"

#include <cstdint>
#include <optional>
#include <string>

// Full path of the running program's executable; empty if it cannot be read.
std::string program_path();

// The temporary directory from "TEMP", ending in the platform's separator,
// or empty (see temp_directory_from).
std::string temp_directory();

// The temporary directory as a message names it (see folder_for_message).
std::string temp_folder_for_message(const std::string& directory);

// Deletes the file if it exists; true when no file is left at the path
// (a folder there is left alone and counts as left).
bool delete_file(const std::string& path);

bool is_directory(const std::string& path);

// Creates or truncates the file and writes all bytes, without locking others
// out; true only when every step succeeded.
bool write_binary_file(const std::string& path, const std::string& bytes);

struct file_digest_t {
    std::int64_t size = 0;
    sha256_digest_t sha256{};
};

// The file's length and SHA-256, read in pieces; nothing if it cannot be
// read to its end.
std::optional<file_digest_t> file_digest(const std::string& path);

// Whether a quit message waits for the GUI thread's loops (never where there
// is no message loop).
bool quit_pending();
