#include "basics/text_file.h"

#include "basics/wide_text_win32.h"

#include <windows.h>

namespace {

constexpr unsigned western_code_page = 1252;

// GetACP no longer gives the system's code page under the manifest: it gives
// UTF-8. The system locale's default ANSI code page is the one programs
// without the manifest work in. A system set to UTF-8 throughout has none
// other, and a file that is not UTF-8 there is read as Windows-1252, where
// every byte is a character.
unsigned legacy_code_page() {
    static const unsigned code_page = [] {
        DWORD value = 0;
        const int got = ::GetLocaleInfoEx(
            LOCALE_NAME_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
            reinterpret_cast<LPWSTR>(&value), sizeof value / sizeof(WCHAR));
        const bool usable = got > 0 && value != 0 && value != CP_UTF8 && ::IsValidCodePage(value);
        return usable ? static_cast<unsigned>(value) : western_code_page;
    }();
    return code_page;
}

} // namespace

bool program_works_in_utf8() {
    return ::GetACP() == CP_UTF8;
}

std::string utf8_from_legacy_code_page(std::string_view bytes) {
    return code_page_from_wide(CP_UTF8, wide_from_code_page(legacy_code_page(), bytes));
}
