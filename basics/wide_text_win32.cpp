/*
 * Converts in two system calls: the first, given no buffer, returns the size needed, and the
 * second fills a string of that size. The program-text pair runs through the code-page pair with
 * CP_ACP.
 */
#include "basics/wide_text_win32.h"

#include <windows.h>

#include <climits>

std::wstring wide_from_code_page(unsigned code_page, std::string_view text) {
    // The system takes the length as an int and refuses 0. Empty, too long and failed conversions
    // all give an empty string.
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size = ::MultiByteToWideChar(code_page, 0, text.data(), length, nullptr, 0);
    if (size <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(code_page, 0, text.data(), length, wide.data(), size);
    return wide;
}

std::string code_page_from_wide(unsigned code_page, std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // The last two arguments must be null when the code page is CP_UTF8.
    const int size =
        ::WideCharToMultiByte(code_page, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(code_page, 0, text.data(), length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::wstring wide_from_program_text(std::string_view text) {
    return wide_from_code_page(CP_ACP, text);
}

std::string program_text_from_wide(std::wstring_view text) {
    return code_page_from_wide(CP_ACP, text);
}
