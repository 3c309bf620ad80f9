// The end-to-end tests' entry: keeps a screenshot of the display for every
// failed test, under the build tree's e2e-failures folder.
#include "harness.h"

#include <gtest/gtest.h>

namespace {

class screenshot_on_failure : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& test) override {
        if (!test.result()->Failed()) {
            return;
        }
        std::string folder = e2e::windows_path(CLOCKMONGER_BINARY_DIR "/e2e-failures");
        ::CreateDirectoryA(folder.c_str(), nullptr);
        std::string file = folder + "\\" + test.test_suite_name() + "." + test.name() + ".bmp";
        if (e2e::save_screenshot(file)) {
            std::printf("screenshot of the failure: %s\n", file.c_str());
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new screenshot_on_failure);
    return RUN_ALL_TESTS();
}
