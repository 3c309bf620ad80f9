// Builds file contents from lines, the way Windows writes them (CR LF).
#pragma once

#include <initializer_list>
#include <string>

inline std::string crlf_lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}
