// Small files read and written whole. A replacement goes to a temporary file
// of its own beside the target, reaches the disk, and is then renamed over
// the target, so a reader (or the next start after a crash or a power cut)
// finds either the old file or the new one, never a torn one.
#pragma once

#include <cstddef>
#include <string>

enum class whole_file_read { read, missing, unreadable, too_large };

// The file's bytes into text, refusing files longer than max_bytes.
whole_file_read read_whole_file(const std::string& path, std::size_t max_bytes, std::string& text);

// Replaces the file with these bytes; false (and the old file as it was)
// when it could not.
bool replace_whole_file(const std::string& path, const std::string& bytes);

// Renames the finished file from over the file to, in one step. On Windows
// a file that another program has open for a moment (a virus scanner, an
// indexer, an editor or a backup reading it) cannot be replaced until it is
// closed again, so a refused rename is tried again for up to about half a
// second. False when it did not happen; from is then still there.
bool move_over(const std::string& from, const std::string& to);
