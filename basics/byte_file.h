// Files read and written whole as bytes through the C library's FILE. The
// program keeps the stream library out: its locale machinery alone would
// triple the size of the executable. Files are opened without locking
// others out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The file's bytes into text; false (text empty) when it cannot be opened
// or a read fails.
bool read_byte_file(const std::string& path, std::string& text);

// Creates or truncates the file and writes the bytes; false when any step,
// the close included, fails.
bool write_byte_file(const std::string& path, std::string_view bytes);

enum class path_kind { missing, file, folder, other, unknown };

// What is at the path: `unknown` when it cannot be told (no access, say).
// The platform sides answer without the filesystem library, whose wide-text
// conversions would bring the locale machinery into the program.
path_kind kind_of_path(const std::string& path);

// The file's length, or -1 when it cannot be read.
long long byte_file_size(const std::string& path);

// Deletes the file; false when it could not.
bool remove_byte_file(const std::string& path);
