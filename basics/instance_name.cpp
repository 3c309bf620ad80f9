#include "basics/instance_name.h"

#include "basics/text.h"

#include <cstdint>

std::string instance_name(const std::string& program, const std::string& full_path) {
    // Folders differ in case only as the same folder; a clash of two
    // folders would only make the second program defer to the first.
    std::string upper = full_path;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const std::uint64_t hash = fnv1a_64(upper);
    static const char digits[] = "0123456789abcdef";
    std::string name = program + "-";
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += digits[(hash >> shift) & 0xF];
    }
    return name;
}
