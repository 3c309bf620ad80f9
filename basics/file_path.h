// Where a file is: its full path, its folder, and the place a link leads to.
// The settings save, the running-timers file, the one-program-per-file check
// and the watch on the settings folder all name files through these, so they
// agree on which file is meant.
#pragma once

#include <cstddef>
#include <string>

// The bytes a buffer for a path of the classic length limit needs: MAX_PATH
// (260) UTF-16 units, each of which takes at most three bytes in UTF-8, the
// program's code page. A path of characters outside ASCII is longer in
// bytes than in characters.
inline constexpr std::size_t longest_path_bytes = 260 * 3;

// The path made absolute against the working directory. On Windows its
// folder is given in long form where it exists: a folder reached by its
// short 8.3 name is the same folder. The file itself need not exist.
std::string full_path_of(const std::string& path);

// The full path of the file a link at path leads to, or full_path_of(path)
// when no link is in the way. A replacement written there updates the file
// where it lives and leaves the link a link.
std::string final_path_of(const std::string& path);

// The folder part of a file's path with its closing separator (either
// slash), or "." when the path names no folder.
std::string folder_of(const std::string& file);

// The last part of a file's path, after any separator.
std::string file_name_of(const std::string& file);

// Whether a program named without any folder ("notepad.exe", "calc") is
// one the system finds when asked to open it by that name: in the working
// directory or on the system's search path, with ".exe" added when the
// name has no extension.
bool found_by_name(const std::string& name);
