/*
 * Checks that system_function finds a function by library and name, and gives null both when the
 * library lacks the function and when there is no such library.
 */
#include "basics/system_library_win32.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemLibrary, FindsSystemFunctionsAndSaysWhenThereIsNone) {
    EXPECT_NE(system_function("winmm.dll", "PlaySoundA"), nullptr);
    EXPECT_NE(system_function("comdlg32.dll", "GetOpenFileNameA"), nullptr);
    // Loaded once: the second call finds the module already there.
    EXPECT_EQ(system_function("winmm.dll", "PlaySoundA"),
              system_function("winmm.dll", "PlaySoundA"));
    EXPECT_EQ(system_function("winmm.dll", "NoSuchFunction"), nullptr);
    EXPECT_EQ(system_function("no-such-library.dll", "PlaySoundA"), nullptr);
}

} // namespace
