// The running timers' file's form: plain lines, every value back exactly,
// and any damage bringing back nothing.
#include "timers/running_state_text.h"

#include "running_state_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using running_state_support::odd;

TEST(RunningStateText, TheFormIsPlainLinesAndEveryValueComesBackExactly) {
    const recorded_timer tea = {"Tea", "4M30S",   "Tea is ready", "C:\\Sounds\\kettle.wav",
                                true,  1765902300};
    EXPECT_EQ(running_state_text({tea}), "Clockmonger running timers 1\n"
                                         "[timer]\n"
                                         "name=Tea\n"
                                         "time=4M30S\n"
                                         "message=Tea is ready\n"
                                         "program=C:\\Sounds\\kettle.wav\n"
                                         "stored=yes\n"
                                         "due=1765902300\n"
                                         "[end]\n");
    EXPECT_EQ(running_state_text({}), "Clockmonger running timers 1\n[end]\n");

    const std::vector<recorded_timer> both = {tea, odd};
    const std::string text = running_state_text(both);
    EXPECT_NE(text.find("name=Tea %2520 [timer]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("message=Line one%0Aline two%0D%09end=\n"), std::string::npos) << text;
    EXPECT_EQ(parse_running_state(text), both);
    EXPECT_EQ(parse_running_state("Clockmonger running timers 1\n[end]\n"),
              std::vector<recorded_timer>{});

    // Saved by an editor with CR LF line ends, and hex in either case.
    std::string edited;
    for (const char c : text) {
        edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(parse_running_state(edited), both);
    std::string lower = text;
    lower.replace(lower.find("%0A"), 3, "%0a");
    EXPECT_EQ(parse_running_state(lower), both);
}

TEST(RunningStateText, ADamagedTextBringsBackNothing) {
    const std::string good = running_state_text({odd});
    const auto replaced = [&](const std::string& what, const std::string& with) {
        std::string text = good;
        text.replace(text.find(what), what.size(), with);
        return text;
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another header", replaced("timers 1", "timers 2")},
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
        EXPECT_EQ(parse_running_state(c.text), std::nullopt) << c.text;
    }
}

} // namespace
