// Expiry boxes under bursts of due timers, through the real expiry path
// (on_timer_expired) with the scripted desktop: timers fire inside open
// boxes, as they do inside a box's message loop. A box's call returns only
// once every box opened inside it has returned, whatever order the user
// dismisses them in on screen, so what varies is how many timers fire in
// each box before it goes; the tests vary that.
#include "timers/expiry_boxes.h"

#include "identity/identity.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using timer_fakes::events;
using timer_fakes::now;

const std::string list_caption_start = AppName + " - ";

class ExpiryBoxesTest : public timer_fakes::timer_test {
  protected:
    // count timers due now, named t0, t1, ... with message m<i> and program
    // p<i>.exe, started and armed.
    void add_due(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            const auto id = add_idle("t" + n, 10, "m" + n, "p" + n + ".exe");
            start_timer(id);
            ids.push_back(id);
        }
        now += 10;
        screen.notices.clear();
        events.clear();
    }

    void fire_next() { platform.fire(ids.at(fired++)); }
    bool all_fired() const { return fired == ids.size(); }

    // Counts the boxes open as each opens and returns, and runs `inside`
    // while each is open.
    void watch_boxes(std::function<void()> inside) {
        screen.on_box = [this, inside] {
            ++depth;
            deepest = std::max(deepest, depth);
            EXPECT_EQ(expiry_boxes_open(), depth) << "the bookkeeping lost count";
            inside();
            --depth;
        };
    }

    // The timers each box told, in the order the boxes showed.
    static std::vector<std::string> told_names(const std::vector<shown_box_t>& boxes) {
        std::vector<std::string> names;
        for (const shown_box_t& box : boxes) {
            if (box.caption.find(" more timers") == std::string::npos) {
                names.push_back(box.caption.substr(list_caption_start.size()));
                continue;
            }
            std::istringstream lines(box.text);
            std::string line;
            std::getline(lines, line); // the heading
            std::getline(lines, line); // the blank line under it
            while (std::getline(lines, line) && !line.empty()) {
                names.push_back(line.substr(0, line.find(':')));
            }
        }
        return names;
    }

    std::vector<std::string> names_in_firing_order() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < fired; ++i) {
            names.push_back("t" + std::to_string(i));
        }
        return names;
    }

    std::vector<std::uint64_t> ids;
    std::size_t fired = 0;
    std::size_t depth = 0;
    std::size_t deepest = 0;
};

TEST_F(ExpiryBoxesTest, FiveThousandDueTogetherStayWithinTheBoundAndAreEachToldOnceInOrder) {
    // How many timers fire inside each box, from a small generator, for a
    // few mixes of quiet boxes and bursts.
    for (const std::uint32_t seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(seed);
        timers = TimerTable{};
        ids.clear();
        fired = 0;
        deepest = 0;
        screen.boxes.clear();
        screen.launches.clear();
        add_due(5000);
        std::uint32_t state = seed;
        watch_boxes([&] {
            state = state * 1103515245u + 12345u;
            const std::uint32_t burst = (state >> 16) % 4 == 0 ? (state >> 8) % 300 : state % 3;
            for (std::uint32_t i = 0; i < burst && !all_fired(); ++i) {
                fire_next();
            }
        });
        while (!all_fired()) {
            fire_next();
        }

        EXPECT_EQ(deepest, most_expiry_boxes_open) << "the bound was never reached";
        EXPECT_EQ(expiry_boxes_open(), 0u);
        EXPECT_EQ(expiries_waiting(), 0u);
        EXPECT_EQ(told_names(screen.boxes), names_in_firing_order());
        EXPECT_TRUE(std::all_of(screen.boxes.begin(), screen.boxes.end(),
                                [](const shown_box_t& box) { return box.type == 0x51040u; }));
        // Each program starts as its timer fires, before anything is shown.
        ASSERT_EQ(screen.launches.size(), 5000u);
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].rfind("kill ", 0) == 0) {
                ASSERT_LT(i + 1, events.size());
                EXPECT_EQ(events[i + 1].rfind("launch \"p", 0), 0u) << events[i + 1];
            }
        }
        EXPECT_LT(screen.boxes.size(), 5000u / 2) << "the waiting ones were not grouped";
        events.clear();
    }
}

TEST_F(ExpiryBoxesTest, WaitingTimersAreToldInBoxesOfTwentyAsEachBoxIsDismissed) {
    add_due(8 + 45);
    // Eight boxes open one inside the other; in the eighth the other 45
    // fire and wait.
    watch_boxes([&] {
        if (depth < most_expiry_boxes_open && fired < 8) {
            fire_next();
        } else if (depth == most_expiry_boxes_open && fired == 8) {
            while (!all_fired()) {
                fire_next();
            }
            EXPECT_EQ(expiries_waiting(), 45u);
            EXPECT_EQ(screen.boxes.size(), 8u) << "a box beyond the bound opened";
        }
    });
    fire_next();

    ASSERT_EQ(screen.boxes.size(), 8u + 3u);
    EXPECT_EQ(screen.boxes[7].caption, "Clockmonger - t7");
    EXPECT_EQ(screen.boxes[8].caption, "Clockmonger - 20 more timers");
    std::string first_list = "20 more timers ran out:\n";
    for (int i = 8; i < 28; ++i) {
        first_list += "\nt" + std::to_string(i) + ": m" + std::to_string(i);
    }
    first_list += "\n\n25 more follow when you close this box.";
    EXPECT_EQ(screen.boxes[8].text, first_list);
    EXPECT_EQ(screen.boxes[9].caption, "Clockmonger - 20 more timers");
    EXPECT_NE(screen.boxes[9].text.find("\n\n5 more follow when you close this box."),
              std::string::npos);
    EXPECT_EQ(screen.boxes[10].caption, "Clockmonger - 5 more timers");
    EXPECT_EQ(screen.boxes[10].text, "5 more timers ran out:\n\nt48: m48\nt49: m49\nt50: "
                                     "m50\nt51: m51\nt52: m52");
    EXPECT_EQ(told_names(screen.boxes), names_in_firing_order());
    EXPECT_EQ(deepest, most_expiry_boxes_open);
}

TEST_F(ExpiryBoxesTest, OneWaitingTimerGetsItsOwnOrdinaryBox) {
    add_due(9);
    watch_boxes([&] {
        if (!all_fired()) {
            fire_next();
        }
    });
    fire_next();
    ASSERT_EQ(screen.boxes.size(), 9u);
    EXPECT_EQ(screen.boxes[8].caption, "Clockmonger - t8");
    EXPECT_EQ(screen.boxes[8].text, "m8");
    // It waited for the eighth box to go, and showed in its place.
    EXPECT_EQ(deepest, most_expiry_boxes_open);
    EXPECT_EQ(screen.launches.size(), 9u);
}

TEST_F(ExpiryBoxesTest, TimersFiringInsideADrainedListWaitBehindTheOlderOnes) {
    add_due(8 + 30 + 5);
    // The eighth box leaves 30 waiting; five more fire inside the first
    // list, at the bound, then none.
    watch_boxes([&] {
        if (fired < 8) {
            fire_next();
        } else if (fired == 8) {
            for (int i = 0; i < 30; ++i) {
                fire_next();
            }
        } else if (fired == 38 &&
                   screen.boxes.back().caption.find("more timers") != std::string::npos) {
            while (!all_fired()) {
                fire_next();
            }
        }
    });
    fire_next();
    EXPECT_EQ(told_names(screen.boxes), names_in_firing_order());
    ASSERT_EQ(screen.boxes.size(), 8u + 2u);
    EXPECT_NE(screen.boxes[8].text.find("\n\n10 more follow"), std::string::npos);
    EXPECT_EQ(screen.boxes[9].caption, "Clockmonger - 15 more timers");
}

TEST(ExpiryBoxText, ListsEachTimerOnOneReadableLine) {
    const struct {
        expiry_notice notice;
        std::string line;
    } cases[] = {
        {{"Tea", "Tea is ready"}, "Tea: Tea is ready"},
        {{"Tea", "Tea is ready (due at 14:05 while Clockmonger was not running)"},
         "Tea: Tea is ready (due at 14:05 while Clockmonger was not running)"},
        {{"Tea", ""}, "Tea: "},
        {{"", "no name"}, "no name"},
        {{"Two", "lines\r\nand\ta tab"}, "Two: lines  and a tab"},
        {{"Long", std::string(200, 'x')}, "Long: " + std::string(111, 'x') + "..."},
        {{"100%", "%s %d"}, "100%: %s %d"},
    };
    for (const auto& c : cases) {
        const std::string text = expiry_box_text({c.notice, {"Next", "n"}}, 0);
        EXPECT_EQ(text, "2 more timers ran out:\n\n" + c.line + "\nNext: n") << c.notice.message;
    }
    EXPECT_EQ(expiry_box_text({{"a", "1"}, {"b", "2"}}, 1),
              "2 more timers ran out:\n\na: 1\nb: 2\n\n1 more follows when you close this box.");
    EXPECT_EQ(expiry_box_caption({{"a", "1"}, {"b", "2"}}), "Clockmonger - 2 more timers");
    // One timer: its ordinary box, the message as it is, note and all.
    const expiry_notice one{"Tea",
                            "Tea is ready\n(due at 14:05 while Clockmonger was not running)"};
    EXPECT_EQ(expiry_box_caption({one}), "Clockmonger - Tea");
    EXPECT_EQ(expiry_box_text({one}, 0), one.message);
}

} // namespace
