#include "basics/text.h"

std::string to_lower(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z') {
            c = static_cast<char>(byte - 'A' + 'a');
        } else if (byte == 0xC5 || byte == 0xC4 || byte == 0xD6) {
            c = static_cast<char>(byte + 0x20);
        }
    }
    return text;
}
