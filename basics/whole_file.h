// Small files read and replaced whole: the one way the program does either.
//
// A replacement writes a copy beside the file, puts the copy on the disk and
// then puts it in the file's place in one step, so a reader (or the next
// start after a kill or a power cut) finds either the old file or the new
// one, never a torn one. A file reached through a link is replaced where it
// lives and the link stays; a read-only file is refused and left as it is.
//
// Copies are named <file>.~<process id>-<number>.tmp. A failed replacement
// removes its copy; a killed one cannot, so each finished replacement of a
// file also removes the copies of that file whose maker is no longer running.
#pragma once

#include "basics/file_ops.h"

#include <cstddef>
#include <string>
#include <string_view>

enum class whole_file_read { read, missing, unreadable, too_large };

// The file's bytes into text, refusing files longer than max_bytes.
whole_file_read read_whole_file(const std::string& path, std::size_t max_bytes, std::string& text);

// Replaces the file with these bytes; false (and the old file as it was)
// when it could not.
bool replace_whole_file(const std::string& path, const std::string& bytes);

// A replacement in steps, for a writer that has the copy edited by other
// means (the system's profile functions) between preparing and committing
// it. Whatever is not committed is removed when the replacement ends.
class whole_file_replacement_t {
  public:
    enum class start { empty, from_file };

    // The file the path leads to, links followed.
    explicit whole_file_replacement_t(const std::string& path);
    ~whole_file_replacement_t();
    whole_file_replacement_t(const whole_file_replacement_t&) = delete;
    whole_file_replacement_t& operator=(const whole_file_replacement_t&) = delete;

    // The full path of the file that is replaced.
    const std::string& target() const { return target_; }
    // The copy's path, once prepared.
    const std::string& copy() const { return copy_; }

    // Creates the copy, empty or holding the file's bytes.
    bool prepare(start how);
    // The copy's bytes become these.
    bool write(std::string_view bytes);
    // Puts the copy on the disk and in the file's place; on failure the copy
    // is removed and the file stays as it was.
    bool commit();
    // Removes the copy, if there is one.
    void discard();

  private:
    bool close_open_copy();
    void remove_leftovers() const;

    std::string target_;
    std::string copy_;
    open_file_t open_copy_ = no_open_file;
};
