// The disk operations that reading and replacing whole files is made of
// (basics/whole_file.h). They sit behind a seam so a test can make any one
// of them fail, as a full disk, a denied access or a kill at that moment
// would, while everything else still happens on real files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An open file as the platform names it: a descriptor, or a HANDLE.
using open_file_t = std::intptr_t;
inline constexpr open_file_t no_open_file = -1;

enum class copy_creation { created, name_taken, failed };

class file_ops_t {
  public:
    virtual ~file_ops_t() = default;

    // The file's bytes into text; false (text empty) when they cannot be read.
    virtual bool read(const std::string& path, std::string& text) = 0;

    // Creates the file copy where nothing is yet: empty, or holding the
    // bytes of target. It gets target's permissions where target exists,
    // made writable for its owner; a new one gets what the umask leaves.
    // name_taken when something is already there; failed leaves nothing
    // behind.
    virtual copy_creation create_copy(const std::string& copy, const std::string& target,
                                      bool with_contents) = 0;
    // Opens a copy for writing, emptied or as it is; no_open_file when it
    // cannot.
    virtual open_file_t open_copy(const std::string& copy, bool emptied) = 0;
    virtual bool write(open_file_t file, std::string_view bytes) = 0;
    // Returns once the file's bytes are on the disk.
    virtual bool flush(open_file_t file) = 0;
    virtual bool close(open_file_t file) = 0;

    // Puts the copy in target's place in one step, and the new name on the
    // disk where the platform allows. Refuses a read-only target: the user
    // made it read-only to keep it as it is. False when it did not happen;
    // the copy is then still there.
    virtual bool replace(const std::string& copy, const std::string& target) = 0;
    // Deletes a copy, read-only or not; false when it could not.
    virtual bool remove_copy(const std::string& copy) = 0;
};

// The operations in use: the platform's, unless a test has set others.
file_ops_t& file_ops();
// The platform's own (file_ops_win32.cpp or file_ops_posix.cpp).
file_ops_t& platform_file_ops();
// Sets the operations in use; nullptr restores the platform's.
void set_file_ops(file_ops_t* replacement);

// What it takes to tell the copies of killed writers from those of live
// ones. These are not behind the seam: they change nothing on disk.

// This process's id, as the system counts them.
unsigned long current_process_id();

// Whether the process that made the file at path may still be running: its
// id is in use, and (where the system can tell) it started before the file
// was made. True when it cannot be told.
bool maker_may_be_running(unsigned long process_id, const std::string& path);

// The names of the entries of folder that begin with prefix, compared as
// the file system compares names.
std::vector<std::string> names_beginning_with(const std::string& folder, const std::string& prefix);
