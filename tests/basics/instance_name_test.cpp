#include "basics/instance_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InstanceName, OneNamePerFileWhateverTheCaseOfItsPath) {
    const std::string name =
        instance_name("Clockmonger", "C:\\Users\\Ann\\Timers\\Clockmonger.ini");
    EXPECT_EQ(name, instance_name("Clockmonger", "c:\\USERS\\ann\\timers\\clockmonger.INI"));
    EXPECT_EQ(name.rfind("Clockmonger-", 0), 0u);
    EXPECT_EQ(name.size(), std::string("Clockmonger-").size() + 16);
    // A kernel object's name may not hold a backslash, however long the
    // path.
    EXPECT_EQ(name.find('\\'), std::string::npos);
    const std::string deep = instance_name("Clockmonger", "C:\\" + std::string(2000, 'x'));
    EXPECT_EQ(deep.size(), name.size());

    // Another folder, or a name that differs by more than case, is another
    // program's.
    const char* others[] = {
        "C:\\Users\\Ann\\Timers2\\Clockmonger.ini",
        "C:\\Users\\Bob\\Timers\\Clockmonger.ini",
        "D:\\Users\\Ann\\Timers\\Clockmonger.ini",
        "C:\\Users\\Ann\\Timers\\Clockmonger.ini.bak",
        // Bytes beyond ASCII are not folded here (the caller folds them by
        // the system's rules): 0xC4 and 0xE4 stay apart.
        "C:\\Users\\\xC4nn\\Timers\\Clockmonger.ini",
    };
    for (const char* other : others) {
        SCOPED_TRACE(other);
        EXPECT_NE(instance_name("Clockmonger", other), name);
    }
    EXPECT_NE(instance_name("Clockmonger", "C:\\Users\\\xC4nn\\Timers\\Clockmonger.ini"),
              instance_name("Clockmonger", "C:\\Users\\\xE4nn\\Timers\\Clockmonger.ini"));
}

} // namespace
