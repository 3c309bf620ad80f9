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

// Each row of the table is a whole form with the field that must be reported, or nullopt when the
// form must pass. The row with time 0, no name and a missing program is wrong three times and
// expects the time, which pins the order of the checks: the time is reported before the name and
// the program.
TEST_F(TimerFormTest, TheFormRefusesWhatCannotWorkNamingTheField) {
    // The rows name these files by relative paths, so they must lie in the folder the test runs
    // in. A few letters are enough content: a file has to be there, not to be one that really runs
    // or plays.
    write_file("tool.exe", "MZ");
    write_file("bell.wav", "RIFF");
    // A folder exists under its name just as a file does, so the row naming it as the sound shows
    // that existing is not enough.
    fs::create_directory("sounds");
    const std::string here = fs::absolute("tool.exe").string();
    // The fields not set here keep their defaults, so a refusal can come only from these four.
    const auto form = [](std::string time, std::string name, std::string program,
                         std::string sound) {
        timer_form made;
        made.time_text = std::move(time);
        made.name = std::move(name);
        made.program = std::move(program);
        made.sound = std::move(sound);
        return made;
    };
    // The quotes decide where a program's path ends. The quoted path followed by "--loud /x"
    // passes, while "tool.exe --loud" without quotes is refused although tool.exe exists. In
    // "\"missing.exe\" tool.exe" the quoted part is the program, so the real file behind it does
    // not help. A path with %WINDIR% is refused too, so a variable is not replaced by its value.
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
        // The rows carry no label, so the four inputs themselves tell which one failed.
        SCOPED_TRACE(c.form.time_text + " / " + c.form.name + " / " + c.form.program + " / " +
                     c.form.sound);
        // The empty context means no other stored timers, which is enough here because no row
        // fills in a timer to start next.
        const auto problem = check_timer_form(c.form, {});
        // This has to be an ASSERT: past it, a problem means that c.refused holds a value too, and
        // the dereference below relies on that. A mismatch ends the test, so later rows are not
        // tried.
        ASSERT_EQ(problem.has_value(), c.refused.has_value());
        if (problem) {
            EXPECT_EQ(problem->field, *c.refused);
            // Only the presence of a reason is checked; the exact words are pinned for the chain
            // and warning fields further down.
            EXPECT_FALSE(problem->reason.empty());
        }
    }
}

// Blanks around the time and the name are dropped on the way into the row, and the time stays
// text: " 4m30s " is stored as "4m30s", not as 270 seconds. The way back therefore shows the
// trimmed text, not what was typed.
TEST_F(TimerFormTest, AFormAndTheRowItStoresGoBothWays) {
    timer_form typed;
    typed.time_text = " 4m30s ";
    typed.name = " Tea ";
    typed.message = "Tea is ready";
    typed.repeat = true;
    typed.sound = "bell.wav";
    const stored_timer_row stored = row_of_form(typed);
    // The second member of the key is the duration text and the fifth the clock time, which stays
    // empty for a timer that counts a duration.
    EXPECT_EQ(stored.key, (stored_timer_key{"Tea", "4m30s", "Tea is ready", "", ""}));
    EXPECT_TRUE(stored.repeat);
    EXPECT_EQ(stored.sound, "bell.wav");
    EXPECT_FALSE(stored.sound_loop);
    const timer_form shown_again = form_of_row(stored);
    EXPECT_EQ(shown_again.time_text, "4m30s");
    EXPECT_EQ(shown_again.name, "Tea");

    // The form has one box for both kinds of time. With the duration empty and the clock time set,
    // that box shows the clock time.
    stored_timer_row at;
    at.key = {"Lunch", "", "", "", "12:30"};
    EXPECT_EQ(form_of_row(at).time_text, "12:30");
}

// "Then start:", "Rounds:" and "Warn before the end:", checked against the
// other stored timers as the Timers window gives them.
TEST_F(TimerFormTest, TheChainAndWarningFieldsRefuseWhatCannotWork) {
    // These are the names a chain may use besides the form's own: "Focus" is not in the list, yet
    // the row where the timer starts itself passes.
    const timer_form_context others = {{"Work", "Break", "Long break"}};
    // Time and name are good in every form made here, so what is refused lies in the chain, the
    // rounds or the warning.
    const auto form = [](std::string then, std::string rounds = "", std::string warn = "") {
        timer_form made;
        made.time_text = "25m";
        made.name = "Focus";
        made.then = std::move(then);
        made.rounds = std::move(rounds);
        made.warn = std::move(warn);
        return made;
    };
    // Break is a known name, so this form is refused for repeating alone; its twin below repeats
    // without a chain and passes.
    timer_form repeating = form("Break");
    repeating.repeat = true;
    timer_form repeating_alone = form("");
    repeating_alone.repeat = true;
    // Names are compared without regard to case, with blanks around each dropped, and may occur
    // twice. A refusal names the one entry that failed: "Break, Lunch" complains about Lunch only.
    // Rounds are read as a decimal number, so "008" is 8 and passes, while 0 and 1000 fall just
    // outside 1 to 999. The last row has all three fields wrong and expects the chain's complaint.
    const struct {
        const char* what;
        timer_form form;
        std::optional<timer_form_field> refused;
        std::string reason;
    } cases[] = {
        {"all empty", form(""), std::nullopt, ""},
        {"one name", form("Break"), std::nullopt, ""},
        {"a list, any case, loose blanks", form(" break,Break , LONG BREAK"), std::nullopt, ""},
        {"its own name", form("Focus"), std::nullopt, ""},
        {"blanks and commas are no name", form(" , "), std::nullopt, ""},
        {"no such timer", form("Brake"), timer_form_field::then, "No timer is named Brake."},
        {"one of the list", form("Break, Lunch"), timer_form_field::then,
         "No timer is named Lunch."},
        {"repeating", repeating, timer_form_field::then, "A repeating timer cannot start another."},
        {"repeating without a Then", repeating_alone, std::nullopt, ""},
        {"rounds", form("Break", "4"), std::nullopt, ""},
        {"rounds at the bounds", form("Break", " 999 "), std::nullopt, ""},
        {"rounds with zeros in front", form("Break", "008"), std::nullopt, ""},
        {"one round", form("", "1"), std::nullopt, ""},
        {"no rounds", form("Break", "0"), timer_form_field::rounds,
         "Type a whole number from 1 to 999."},
        {"too many rounds", form("Break", "1000"), timer_form_field::rounds,
         "Type a whole number from 1 to 999."},
        {"rounds not whole", form("Break", "2.5"), timer_form_field::rounds,
         "Type a whole number from 1 to 999."},
        {"rounds negative", form("Break", "-3"), timer_form_field::rounds,
         "Type a whole number from 1 to 999."},
        {"rounds in words", form("Break", "four"), timer_form_field::rounds,
         "Type a whole number from 1 to 999."},
        {"a warning", form("", "", "1m"), std::nullopt, ""},
        {"a warning in words", form("", "", " 30 seconds "), std::nullopt, ""},
        {"a warning with a point", form("", "", "1.5m"), std::nullopt, ""},
        {"a warning of nothing", form("", "", "0s"), timer_form_field::warn,
         "Type a duration such as 1m or 30s."},
        {"a warning that is no time", form("", "", "soon"), timer_form_field::warn,
         "Type a duration such as 1m or 30s."},
        {"a warning with other letters", form("", "", "1x"), timer_form_field::warn,
         "Type a duration such as 1m or 30s."},
        {"a warning at a clock time", form("", "", "14:30"), timer_form_field::warn,
         "Type a duration such as 1m or 30s."},
        {"the Then first", form("Brake", "0", "soon"), timer_form_field::then,
         "No timer is named Brake."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problem = check_timer_form(c.form, others);
        ASSERT_EQ(problem.has_value(), c.refused.has_value());
        if (problem) {
            EXPECT_EQ(problem->field, *c.refused);
            EXPECT_EQ(problem->reason, c.reason);
        }
    }
    // A new timer may not name a timer only the one edited had.
    EXPECT_TRUE(check_timer_form(form("Work"), {{"Break"}}).has_value());
}

// The other timers as the window gives them: all of them for a new timer,
// all but the one edited for an edit.
TEST_F(TimerFormTest, TheContextOfAnEditIsTheOtherTimers) {
    const auto timer = [](std::string name) {
        stored_timer_row made;
        made.key.name = std::move(name);
        return made;
    };
    const std::vector<stored_timer_row> rows = {timer("Work"), timer("Break"), timer("Lunch")};
    // No index stands for a new timer, so nothing is left out.
    EXPECT_EQ(timer_form_context_for(rows, std::nullopt).other_names,
              (std::vector<std::string>{"Work", "Break", "Lunch"}));
    // The second argument is a position in rows counted from 0, not a timer id: 1 leaves out
    // Break.
    EXPECT_EQ(timer_form_context_for(rows, 1).other_names,
              (std::vector<std::string>{"Work", "Lunch"}));
}

// The three fields are tidied differently. The chain loses only its outer blanks and keeps its
// inner commas and blanks, the rounds lose their leading zeros, and the warning is written anew
// from its length: 1.5 minutes are 90 seconds, stored as "1m30s".
TEST_F(TimerFormTest, TheChainAndWarningAreStoredInTheFormTheKeysTake) {
    timer_form typed;
    typed.time_text = "25m";
    typed.name = "Work";
    typed.then = " Break,Break ,,Long break ";
    typed.rounds = " 004 ";
    typed.warn = " 1.5m ";
    const stored_timer_row stored = row_of_form(typed);
    EXPECT_EQ(stored.then, "Break,Break ,,Long break");
    EXPECT_EQ(stored.rounds, "4");
    EXPECT_EQ(stored.warn, "1m30s");

    // Trimming alone would leave a comma here. A list without a single name is stored as empty,
    // the same as no chain.
    typed.then = " , ";
    typed.rounds = "";
    typed.warn = "";
    const stored_timer_row none = row_of_form(typed);
    EXPECT_EQ(none.then, "");
    EXPECT_EQ(none.rounds, "");
    EXPECT_EQ(none.warn, "");

    const timer_form shown = form_of_row(stored);
    EXPECT_EQ(shown.then, "Break,Break ,,Long break");
    EXPECT_EQ(shown.rounds, "4");
    EXPECT_EQ(shown.warn, "1m30s");
    // Rounds of 0 in the file bound nothing: the box shows so.
    stored_timer_row unbounded = stored;
    // The file may hold 0 although the check refuses it when typed. Shown as an empty box, it
    // passes the check again.
    unbounded.rounds = "0";
    EXPECT_EQ(form_of_row(unbounded).rounds, "");
}

} // namespace
