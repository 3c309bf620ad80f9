// The running timers' file's form: plain lines, every value back exactly,
// and any damage bringing back nothing.
#include "timers/running_state_text.h"

#include "running_state_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using running_state_support::odd;

// Checks both directions: the writer against literal text, then the parser against the records
// that made the text. The parser returns an optional list, so a refused text (nullopt) and a valid
// file with no timers (an empty list) stay distinct.
TEST(RunningStateText, TheFormIsPlainLinesAndEveryValueComesBackExactly) {
    const recorded_timer tea = {"Tea", "4M30S",   "Tea is ready", "C:\\Sounds\\kettle.wav",
                                true,  1765902300};
    // The whole text is compared, so the order of the keys, the LF line ends and the closing [end]
    // line are all part of the form.
    EXPECT_EQ(running_state_text({tea}), "Clockmonger running timers 1\n"
                                         "[timer]\n"
                                         "name=Tea\n"
                                         "time=4M30S\n"
                                         "message=Tea is ready\n"
                                         "program=C:\\Sounds\\kettle.wav\n"
                                         "stored=yes\n"
                                         "due=1765902300\n"
                                         "[end]\n");
    // With no timers the header and [end] are still written, which tells "nothing runs" from an
    // empty or cut file: the damage cases below expect "" to be refused.
    EXPECT_EQ(running_state_text({}), "Clockmonger running timers 1\n[end]\n");

    const std::vector<recorded_timer> both = {tea, odd};
    const std::string text = running_state_text(both);
    // The percent sign is itself escaped as %25, so a typed "%20" is written "%2520" and one
    // decoding gives "%20" back, not a blank. The "[timer]" in the name can stay plain because it
    // is not a line of its own.
    EXPECT_NE(text.find("name=Tea %2520 [timer]\n"), std::string::npos) << text;
    // Line feed, carriage return and tab become %0A, %0D and %09, so a value cannot break its
    // line. The "=" that ends the value is not escaped, so the key has to end at the line's first
    // "=".
    EXPECT_NE(text.find("message=Line one%0Aline two%0D%09end=\n"), std::string::npos) << text;
    EXPECT_EQ(parse_running_state(text), both);
    EXPECT_EQ(parse_running_state("Clockmonger running timers 1\n[end]\n"),
              std::vector<recorded_timer>{});

    // Saved by an editor with CR LF line ends, and hex in either case.
    std::string edited;
    // Values hold no raw line feed once escaped, so this changes line ends alone. The carriage
    // return inside the odd message is written %0D and survives when the one before each line feed
    // is dropped.
    for (const char c : text) {
        edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(parse_running_state(edited), both);
    std::string lower = text;
    lower.replace(lower.find("%0A"), 3, "%0a");
    EXPECT_EQ(parse_running_state(lower), both);
}

// The text with the first what in it replaced: damage made to measure.
std::string with_replaced(std::string text, const std::string& what, const std::string& with) {
    // The text is a copy, so the caller's good text stays whole for the next case. If what is not
    // found, replace gets npos and throws std::out_of_range, so a case whose pattern no longer
    // matches fails instead of testing undamaged text.
    text.replace(text.find(what), what.size(), with);
    return text;
}

TEST(RunningStateText, ADamagedTextBringsBackNothing) {
    // The odd record is used because its escapes give the escape cases something to break; its
    // message also ends in "end=", which the cut escape is put after.
    const std::string good = running_state_text({odd});
    const auto replaced = [&](const std::string& what, const std::string& with) {
        return with_replaced(good, what, with);
    };
    // Each case has one fault in an otherwise good text. Six characters are cut because "[end]\n"
    // is six long, which leaves a complete timer and no end line. The stray line goes after the
    // first "[timer]", the block's own line, not the one in the name. The junk is given its
    // length, 7, because a plain C string would stop at its first zero byte, and "ELF" is a
    // separate literal because E would be read as a further hex digit of \x7f.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another header", replaced("timers 1", "timers 3")},
        {"the first form's keys under the second's header", replaced("timers 1", "timers 2")},
        {"cut before the end", good.substr(0, good.size() - 6)},
        {"cut inside a timer", good.substr(0, good.find("stored="))},
        {"a key missing", replaced("time=4m30s\n", "")},
        {"keys out of order",
         replaced("name=Tea %2520 [timer]\ntime=4m30s\n", "time=4m30s\nname=Tea %2520 [timer]\n")},
        {"a key misspelt", replaced("program=", "programme=")},
        {"stored neither yes nor no", replaced("stored=no", "stored=1")},
        {"due not a number", replaced("due=1765902300", "due=17659O2300")},
        {"due negative", replaced("due=1765902300", "due=-5")},
        {"due beyond the year 9999", replaced("due=1765902300", "due=999999999999")},
        {"due empty", replaced("due=1765902300", "due=")},
        {"a broken escape", replaced("%0A", "%0G")},
        {"an escape cut at the line end", replaced("end=\n", "end=%0\n")},
        {"a stray line", replaced("[timer]", "[timer]\nname2=x")},
        {"something after the end", good + "[timer]\n"},
        {"binary junk", std::string("\x7f"
                                    "ELF\0\0\x01",
                                    7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared with nullopt, so neither an empty list nor the timers read before the damage
        // would pass.
        EXPECT_EQ(parse_running_state(c.text), std::nullopt) << c.text;
    }
}

// One record with a clock or a pause moves the whole file to the second form, and then every
// record in it carries both keys, left empty where they do not apply.
TEST(RunningStateText, TheSecondFormKeepsClockAndPauseAndIsWrittenOnlyWhenNeeded) {
    recorded_timer alarm = {"Alarm", "0s", "Wake up", "", true, 1765902300};
    alarm.clock = "14:30";
    recorded_timer tea = {"Tea", "4m", "Tea is ready", "", true, 1765902240};
    tea.paused_left_ms = 192'345;
    const recorded_timer pasta = {"Pasta", "90s", "Drain it", "", false, 1765902100};

    // Pasta has neither value, yet gets "clock=" and "paused=" because Tea is paused. An empty
    // "paused=" means not paused; a number is the milliseconds left, here 192345.
    EXPECT_EQ(running_state_text({tea, pasta}), "Clockmonger running timers 2\n"
                                                "[timer]\n"
                                                "name=Tea\n"
                                                "time=4m\n"
                                                "clock=\n"
                                                "message=Tea is ready\n"
                                                "program=\n"
                                                "stored=yes\n"
                                                "due=1765902240\n"
                                                "paused=192345\n"
                                                "[timer]\n"
                                                "name=Pasta\n"
                                                "time=90s\n"
                                                "clock=\n"
                                                "message=Drain it\n"
                                                "program=\n"
                                                "stored=no\n"
                                                "due=1765902100\n"
                                                "paused=\n"
                                                "[end]\n");

    // Each alone needs the second form, and every record comes back as it
    // was, the odd bytes of a clock text included.
    recorded_timer odd_clock = running_state_support::odd;
    // A raw line feed here would split the clock line in two, so the clock needs the same escaping
    // as the other texts. It also shows that the parser hands the clock back as text without
    // checking that it is a time.
    odd_clock.clock = "2:30pm\n%";
    const std::vector<std::vector<recorded_timer>> lists = {
        {alarm}, {tea}, {pasta, alarm, tea}, {odd_clock, running_state_support::odd}};
    for (const auto& records : lists) {
        const std::string text = running_state_text(records);
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the text begins with that header.
        EXPECT_EQ(text.rfind("Clockmonger running timers 2\n", 0), 0u) << text;
        EXPECT_EQ(parse_running_state(text), records) << text;
    }

    // Neither a clock nor a pause: exactly what the first form wrote.
    EXPECT_EQ(running_state_text({pasta}).rfind("Clockmonger running timers 1\n", 0), 0u);
}

TEST(RunningStateText, AFileOfTheFirstFormStillReads) {
    // Written out by hand rather than made by running_state_text, so a change to the writer cannot
    // quietly change what this test reads.
    const std::string first_form = "Clockmonger running timers 1\r\n"
                                   "[timer]\r\n"
                                   "name=Tea\r\n"
                                   "time=4m30s\r\n"
                                   "message=Tea is ready\r\n"
                                   "program=C:\\Tools\\bell.exe\r\n"
                                   "stored=yes\r\n"
                                   "due=1765902300\r\n"
                                   "[end]\r\n";
    EXPECT_EQ(parse_running_state(first_form),
              (std::vector<recorded_timer>{
                  {"Tea", "4m30s", "Tea is ready", "C:\\Tools\\bell.exe", true, 1765902300}}));
}

TEST(RunningStateText, ADamagedSecondFormBringsBackNothing) {
    recorded_timer tea = {"Tea", "4m", "Tea is ready", "", true, 1765902240};
    // Both optional values are set so that their lines have contents to damage, move or remove.
    tea.clock = "14:30";
    tea.paused_left_ms = 192'345;
    const std::string good = running_state_text({tea});
    // Without this check, a good text that the parser refused for some other reason would make
    // every case below pass.
    ASSERT_TRUE(parse_running_state(good).has_value());
    const auto replaced = [&](const std::string& what, const std::string& with) {
        return with_replaced(good, what, with);
    };
    // Zero is refused because a paused timer must have time left; not being paused is written as
    // an empty value. The number is taken strictly, so a leading blank is refused too. After the
    // end, even one empty line is too much.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"the second form's keys under the first's header", replaced("timers 2", "timers 1")},
        {"clock missing", replaced("clock=14:30\n", "")},
        {"paused missing", replaced("paused=192345\n", "")},
        {"clock after message",
         replaced("clock=14:30\nmessage=Tea is ready\n", "message=Tea is ready\nclock=14:30\n")},
        {"paused before due",
         replaced("due=1765902240\npaused=192345\n", "paused=192345\ndue=1765902240\n")},
        {"paused not a number", replaced("paused=192345", "paused=19x345")},
        {"paused negative", replaced("paused=192345", "paused=-192345")},
        {"paused with nothing left", replaced("paused=192345", "paused=0")},
        {"paused beyond the longest duration", replaced("paused=192345", "paused=9999999999999")},
        {"paused with blanks", replaced("paused=192345", "paused= 192345")},
        {"a broken escape in clock", replaced("clock=14:30", "clock=14%3")},
        {"cut before the end", good.substr(0, good.size() - 6)},
        {"cut inside a timer", good.substr(0, good.find("paused="))},
        {"something after the end", good + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parse_running_state(c.text), std::nullopt) << c.text;
    }
}

// The same record is written twice, first without a chain and then with one, to show that the
// chain alone raises the header from 1 to 4.
TEST(RunningStateText, TheFourthFormKeepsAChainsPlaceAndIsWrittenOnlyWhileOneRuns) {
    recorded_timer work = {"Work", "25m", "Time for a break", "", true, 1765902300};
    const std::string without = running_state_text({work});
    EXPECT_EQ(without.rfind("Clockmonger running timers 1\n", 0), 0u) << without;

    work.chain = "Work";
    // A name with the counts' separators and escapes in it comes back whole.
    work.chain_counts = {{"Work", 3}, {"Long, 100% rest", 1}};
    const std::string text = running_state_text({work, odd});
    EXPECT_EQ(text.rfind("Clockmonger running timers 4\n", 0), 0u) << text;
    // Each count is written as number:name and the items are joined by commas. A comma inside a
    // name becomes %2C, so the list has to be split before the names are decoded; the other way
    // round, "Long, 100% rest" would fall into two items.
    EXPECT_NE(text.find("snoozed=\nchain=Work\ncounts=3:Work,1:Long%2C 100%25 rest\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(parse_running_state(text), (std::vector<recorded_timer>{work, odd}));

    // The faults are a count without its number, a number that is not one, an empty item between
    // two commas, counts with an empty chain, no chain line at all, and an escape cut to "%2"
    // before a blank.
    for (const auto& [what, with] :
         std::vector<std::pair<std::string, std::string>>{{"counts=3:Work", "counts=Work"},
                                                          {"counts=3:Work", "counts=x:Work"},
                                                          {"counts=3:Work,", "counts=3:Work,,"},
                                                          {"chain=Work\n", "chain=\n"},
                                                          {"chain=Work\n", ""},
                                                          {"1:Long%2C", "1:Long%2"}}) {
        EXPECT_EQ(parse_running_state(with_replaced(text, what, with)), std::nullopt) << with;
    }
}

TEST(RunningStateText, TheFifthFormKeepsTheStopwatchAfterTheTimers) {
    // The start has thirteen digits where a timer's due has ten. It is larger than the
    // 999999999999 refused as a due above, so the two cannot share one upper limit.
    const stopwatch_state watch = {1765902300123, std::nullopt, {65000, 30000}};
    const std::string text = running_state_text({odd}, watch);
    EXPECT_EQ(text.rfind("Clockmonger running timers 5\n", 0), 0u) << text;
    // The block stands between the last timer and [end]. A running stopwatch has an empty
    // "paused=", and the laps keep their order, joined by commas.
    EXPECT_NE(text.find("[stopwatch]\nstarted=1765902300123\npaused=\nlaps=65000,30000\n[end]\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(parse_running_state_file(text), (running_state_file{{odd}, watch}));

    // A paused stopwatch with no laps and no timers beside it: the file is still needed, and the
    // empty laps line comes back as an empty list, not as damage.
    const stopwatch_state paused = {1765902300000, 42000, {}};
    EXPECT_EQ(parse_running_state_file(running_state_text({}, paused)),
              (running_state_file{{}, paused}));

    // One lap and 99 more make a list of 100, each item a good number by itself, so it is the
    // length of the list that is refused.
    std::string hundred_laps = "laps=1";
    for (int lap = 0; lap < 99; ++lap) {
        hundred_laps += ",1";
    }
    // The fifth header requires the block, so removing it is damage rather than "no stopwatch".
    // The last case adds a second block that is well formed in itself and is refused for being one
    // too many.
    for (const auto& [what, with] : std::vector<std::pair<std::string, std::string>>{
             {"[stopwatch]\nstarted=1765902300123\npaused=\nlaps=65000,30000\n", ""},
             {"started=1765902300123", "started="},
             {"paused=\n", "paused=x\n"},
             {"laps=65000,30000", "laps=65000,"},
             {"laps=65000,30000", hundred_laps},
             {"[end]\n", "[stopwatch]\nstarted=1\npaused=\nlaps=\n[end]\n"}}) {
        EXPECT_EQ(parse_running_state_file(with_replaced(text, what, with)), std::nullopt) << with;
    }
    // The stopwatch block belongs to the fifth form alone.
    EXPECT_EQ(parse_running_state_file(with_replaced(text, "timers 5", "timers 4")), std::nullopt);
}

} // namespace
