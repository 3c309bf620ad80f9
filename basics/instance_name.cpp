#include "basics/instance_name.h"

#include <cstdint>

std::string instance_name(const std::string& program, const std::string& full_path) {
    // FNV-1a, 64 bits: a clash of two folders would only make the second
    // program defer to the first.
    std::uint64_t hash = 14695981039346656037u;
    for (char c : full_path) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 'a' && byte <= 'z') {
            byte = static_cast<unsigned char>(byte - 'a' + 'A');
        }
        hash ^= byte;
        hash *= 1099511628211u;
    }
    static const char digits[] = "0123456789abcdef";
    std::string name = program + "-";
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += digits[(hash >> shift) & 0xF];
    }
    return name;
}
