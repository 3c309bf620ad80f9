// The names a Then lists, the timer each picks, and a Then kept true to its
// timers through a rename and a delete.
#include "timers/then_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using names_t = std::vector<std::string>;

TEST(ThenNames, AThenListsItsNamesTrimmedWithoutEmptyPieces) {
    const struct {
        std::string then;
        names_t names;
    } cases[] = {
        {"", {}},
        {"Break", {"Break"}},
        {"Break, Break, Break, Long break", {"Break", "Break", "Break", "Long break"}},
        {" Break,Work ,, \tRest\t", {"Break", "Work", "Rest"}},
        {",", {}},
        {"Caf\xC3\xA9 au lait", {"Caf\xC3\xA9 au lait"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then);
        EXPECT_EQ(then_names(c.then), c.names);
    }
}

TEST(ThenNames, ANamePicksTheFirstOfExactlyThatNameElseTheFirstInAnyCase) {
    const names_t names = {"work", "Break", "Work", "BREAK", "\xC3\x84pple"};
    const struct {
        std::string name;
        std::optional<std::size_t> picked;
    } cases[] = {
        {"Work", 2},
        {"work", 0},
        {"WORK", 0},
        {"break", 1},
        {"BREAK", 3},
        {"\xC3\xA4pple", 4},
        {"Rest", std::nullopt},
        {"Wor", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timer_named(names, c.name), c.picked);
    }
}

TEST(ThenNames, ARenamedTimerIsRenamedWhereverAThenPickedIt) {
    const names_t names = {"Work", "Break", "Long break", "break"};
    const struct {
        std::string then;
        std::size_t at;
        std::string new_name;
        std::string after;
    } cases[] = {
        {"Break, Break, Long break", 1, "Pause", "Pause, Pause, Long break"},
        {"Break,Long break", 2, "Long pause", "Break, Long pause"},
        // "break" is a timer of its own: exactly that name picks it.
        {"break, Break", 1, "Pause", "break, Pause"},
        {"break", 3, "rest", "rest"},
        // Picked in another case: the new name as it is now written.
        {"WORK", 0, "Focus", "Focus"},
        // Untouched, byte for byte.
        {"Break ,Long break", 0, "Focus", "Break ,Long break"},
        {"", 1, "Pause", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then + " / " + c.new_name);
        EXPECT_EQ(then_after_rename(c.then, names, c.at, c.new_name), c.after);
    }
}

TEST(ThenNames, ADeletedTimerIsTakenOutOfTheThensItLeavesWithNothingToStart) {
    const names_t pomodoro = {"Work", "Break", "Long break", "Eggs", "Eggs"};
    const names_t cases_apart = {"Work", "Break", "break"};
    const struct {
        const names_t& names;
        std::string then;
        std::size_t at;
        std::string after;
    } cases[] = {
        {pomodoro, "Break, Break, Break, Long break", 1, "Long break"},
        {pomodoro, "Break, break, Break, Long break", 2, "Break, break, Break"},
        {pomodoro, "Work", 0, ""},
        {pomodoro, "WORK, Break", 0, "Break"},
        {pomodoro, "Break,  Work", 2, "Break,  Work"},
        // The twin of the same name answers to it after the delete.
        {pomodoro, "Eggs", 3, "Eggs"},
        {pomodoro, "Eggs", 4, "Eggs"},
        // A name another timer answers to in another case stays: it starts
        // that one now, as /start would.
        {cases_apart, "break", 2, "break"},
        {cases_apart, "BREAK", 1, "BREAK"},
        {cases_apart, "Break", 1, "Break"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then + " / " + c.names[c.at]);
        EXPECT_EQ(then_after_delete(c.then, c.names, c.at), c.after);
        EXPECT_EQ(then_loses_a_name(c.then, c.names, c.at), c.after != c.then);
    }
}

} // namespace
