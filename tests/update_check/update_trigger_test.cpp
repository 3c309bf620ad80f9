// The application's trigger with the program's own identity strings, built
// here for a server address where nothing listens, and the build's key
// setting left empty.
#include "update/update_check.h"
#include "update/update_check_key.h"
#include "update_test_support.h"

#include <gtest/gtest.h>

TEST(UpdateTrigger, UsesTheProgramsNameAddressAndVersion) {
    scripted_desktop_t desktop;
    run_update_check(true);
    EXPECT_TRUE(desktop.boxes.empty());

    run_update_check(false);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, "Couldn't retrieve new version info. Please try again later.");
    EXPECT_EQ(desktop.boxes[0].caption, "Clockmonger");
    EXPECT_EQ(desktop.boxes[0].type, MB_OK);
    EXPECT_FALSE(desktop.quit_requested);
    EXPECT_TRUE(desktop.launches.empty());
}

TEST(UpdateTrigger, ABuildWithoutAKeySettingHasNoKey) {
    EXPECT_TRUE(update_public_key().empty());
}
