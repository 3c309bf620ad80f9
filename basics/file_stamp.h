// What tells one version of a file from the next without reading it: whether
// it is there, its size and its last-write time.
#pragma once

#include <cstdint>
#include <string>

struct file_stamp_t {
    bool exists = false;
    std::uint64_t size = 0;
    // In the platform's own units; only ever compared for equality.
    std::uint64_t write_time = 0;

    bool operator==(const file_stamp_t&) const = default;
};

// The file's stamp now; a file that cannot be reached counts as absent.
file_stamp_t file_stamp(const std::string& path);
