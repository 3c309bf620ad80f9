// The legacy code page comes from the system's locale, not from GetACP, which
// gives UTF-8 under the program's manifest. This test program has no such
// manifest, so its GetACP is the system's code page to compare with.
#include "basics/text_file.h"
#include "basics/wide_text_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// GetLocaleInfoEx, LOCALE_IDEFAULTANSICODEPAGE with LOCALE_RETURN_NUMBER for
// LOCALE_NAME_SYSTEM_DEFAULT: the code page of programs without the manifest.
TEST(LegacyCodePage, IsTheSystemLocalesAnsiCodePage) {
    EXPECT_FALSE(program_works_in_utf8());
    std::string all;
    for (int b = 1; b < 0x100; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::wstring expected = wide_from_code_page(::GetACP(), all);
    EXPECT_EQ(wide_from_code_page(CP_UTF8, utf8_from_legacy_code_page(all)), expected);
    if (::GetACP() == 1252) {
        EXPECT_EQ(utf8_from_legacy_code_page("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
    }
}

TEST(WideText, RoundTripsThroughUtf16) {
    const std::string tea = "Tee \xE2\x98\x95 f\xC3\xBCr Zo\xC3\xAB \xF0\x9F\x8D\xB5";
    const std::wstring wide = wide_from_code_page(CP_UTF8, tea);
    EXPECT_EQ(wide, L"Tee \u2615 f\u00FCr Zo\u00EB \U0001F375");
    EXPECT_EQ(code_page_from_wide(CP_UTF8, wide), tea);
    EXPECT_EQ(wide_from_code_page(CP_UTF8, ""), L"");
}

} // namespace
