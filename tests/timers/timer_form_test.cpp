// The Timer dialog's checks on real files in a temporary folder, and the
// stored timer a form makes.
#include "timers/timer_form.h"

#include "settings_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Runs in a fresh temporary folder, where the files the form names are made.
using TimerFormTest = timer_fakes::settings_file_test;

TEST_F(TimerFormTest, TheFormRefusesWhatCannotWorkNamingTheField) {
    write_file("tool.exe", "MZ");
    write_file("bell.wav", "RIFF");
    fs::create_directory("sounds");
    const std::string here = fs::absolute("tool.exe").string();
    const auto form = [](std::string time, std::string name, std::string program,
                         std::string sound) {
        timer_form made;
        made.time_text = std::move(time);
        made.name = std::move(name);
        made.program = std::move(program);
        made.sound = std::move(sound);
        return made;
    };
    const struct {
        timer_form form;
        std::optional<timer_form_field> refused;
    } cases[] = {
        {form("4m30s", "Tea", "", ""), std::nullopt},
        {form("90", "Tea", "tool.exe", "bell.wav"), std::nullopt},
        {form("1h", "Tea", "\"" + here + "\" --loud /x", ""), std::nullopt},
        {form("1h", "Tea", "\"tool.exe\"", ""), std::nullopt},
        {form("1h", "Tea", "https://example.org/tea", ""), std::nullopt},
        // Named without a folder, found as the system finds programs.
        {form("1h", "Tea", "tool", ""), std::nullopt},
        {form("0", "Tea", "", ""), timer_form_field::time},
        {form("", "Tea", "", ""), timer_form_field::time},
        {form("soon", "Tea", "", ""), timer_form_field::time},
        {form("0", "", "missing.exe", ""), timer_form_field::time},
        {form("5m", "", "", ""), timer_form_field::name},
        {form("5m", "   ", "", ""), timer_form_field::name},
        {form("5m", "Tea", "missing.exe", ""), timer_form_field::program},
        {form("5m", "Tea", "tool.exe --loud", ""), timer_form_field::program},
        {form("5m", "Tea", "\"missing.exe\" tool.exe", ""), timer_form_field::program},
        {form("5m", "Tea", "%WINDIR%\\notepad.exe", ""), timer_form_field::program},
        {form("5m", "Tea", "", "missing.wav"), timer_form_field::sound},
        {form("5m", "Tea", "", "sounds"), timer_form_field::sound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.time_text + " / " + c.form.name + " / " + c.form.program + " / " +
                     c.form.sound);
        const auto problem = check_timer_form(c.form);
        ASSERT_EQ(problem.has_value(), c.refused.has_value());
        if (problem) {
            EXPECT_EQ(problem->field, *c.refused);
            EXPECT_FALSE(problem->reason.empty());
        }
    }
}

TEST_F(TimerFormTest, AFormAndTheRowItStoresGoBothWays) {
    timer_form typed;
    typed.time_text = " 4m30s ";
    typed.name = " Tea ";
    typed.message = "Tea is ready";
    typed.repeat = true;
    typed.sound = "bell.wav";
    const stored_timer_row stored = row_of_form(typed);
    EXPECT_EQ(stored.key, (stored_timer_key{"Tea", "4m30s", "Tea is ready", "", ""}));
    EXPECT_TRUE(stored.repeat);
    EXPECT_EQ(stored.sound, "bell.wav");
    EXPECT_FALSE(stored.sound_loop);
    const timer_form shown_again = form_of_row(stored);
    EXPECT_EQ(shown_again.time_text, "4m30s");
    EXPECT_EQ(shown_again.name, "Tea");

    stored_timer_row at;
    at.key = {"Lunch", "", "", "", "12:30"};
    EXPECT_EQ(form_of_row(at).time_text, "12:30");
}

} // namespace
