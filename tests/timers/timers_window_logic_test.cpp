// What the Timers window shows and does, without the window: its cells, its
// buttons, where its selection goes and where a resize puts its controls.
#include "timers/timers_window_logic.h"

#include "settings_files.h"
#include "timers/stored_timer.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using std::nullopt;

// The message is made from the name, so rows of different names differ in two texts. A row has
// either a time or a clock, and what a test doesn't set keeps its default.
stored_timer_row row(const std::string& name, const std::string& time,
                     const std::string& clock = "") {
    stored_timer_row made;
    made.key = {name, time, name + "!", "", clock};
    return made;
}

// The cells run name, time, message, program, repeat, then, sound. The last check ties their
// number to the window's columns, so a new column needs a cell here too.
TEST(TimersWindowLogic, EachRowHasOneCellPerColumn) {
    stored_timer_row eggs = row("Eggs", "", "14:30");
    eggs.repeat = true;
    stored_timer_row bread = row("Bread", "45m");
    bread.key.program = "C:\\oven.exe --off";
    bread.sound = "C:\\bell.wav";
    // Looping has no cell of its own, and the row's expected cells stay the same with it on.
    bread.sound_loop = true;
    bread.then = "Tea";
    stored_timer_row work = row("Work", "25m");
    // Shown as typed: the uneven spaces and the empty item between the commas stay in the cell.
    work.then = "Break,Break ,, Long break";
    stored_timer_row rest = row("Rest", "10s");
    rest.then = "Sprint";
    // The spaces around the count are dropped before it is joined to the Then text.
    rest.rounds = " 8 ";
    // Rounds of 0 bound nothing; text that is no count is not shown as one.
    stored_timer_row unbounded = row("Boil", "10m");
    unbounded.then = "Rest";
    unbounded.rounds = "0";
    stored_timer_row hand_edited = row("Soup", "20m");
    hand_edited.rounds = "many";
    // In the cell with rounds the literal is split before the 8, because a hex escape takes in
    // every hex digit that follows it and would swallow the count.
    const struct {
        stored_timer_row shown;
        std::vector<std::string> cells;
    } cases[] = {
        {row("Tea", "4m30s"), {"Tea", "4 mins, 30 secs", "Tea!", "", "", "", ""}},
        {eggs, {"Eggs", "at 14:30", "Eggs!", "", "yes", "", ""}},
        {bread, {"Bread", "45 mins", "Bread!", "C:\\oven.exe --off", "", "Tea", "C:\\bell.wav"}},
        {work, {"Work", "25 mins", "Work!", "", "", "Break,Break ,, Long break", ""}},
        {rest,
         {"Rest", "10 secs", "Rest!", "", "",
          "Sprint \xC3\x97"
          "8",
          ""}},
        {unbounded, {"Boil", "10 mins", "Boil!", "", "", "Rest", ""}},
        {hand_edited, {"Soup", "20 mins", "Soup!", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.key.name);
        const std::vector<std::string> cells = timers_window_cells(c.shown);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(cells.size(), timers_window_columns.size());
    }
}

// The question names the timers whose Then would lose the name: not the
// timer itself, and not one whose Then a twin of the same name still
// answers.
TEST(TimersWindowLogic, TheDeleteQuestionSaysWhichTimersStartItNext) {
    const auto with_then = [](const std::string& name, const std::string& then) {
        stored_timer_row made = row(name, "5m");
        made.then = then;
        return made;
    };
    // Work lists Break three times but is named once, and Sprint's "break" matches whatever the
    // case of its letters. Stretch starts itself, so deleting it leaves no other timer to name.
    const std::vector<stored_timer_row> pomodoro = {
        with_then("Work", "Break, Break, Break, Long break"), with_then("Break", "Work"),
        with_then("Long break", ""), with_then("Sprint", "break"), with_then("Stretch", "Stretch")};
    // Deleting the Eggs at 1 leaves the Eggs at 2, so Tea's Then still finds a timer and the
    // question stays short.
    const std::vector<stored_timer_row> twins = {with_then("Tea", "Eggs"), row("Eggs", "3m"),
                                                 row("Eggs", "4m")};
    // `rows` is a reference, so the lists above must outlive the table. The verb follows the
    // number of names: two "start", one "starts".
    const struct {
        const std::vector<stored_timer_row>& rows;
        std::size_t at;
        std::string question;
    } cases[] = {
        {pomodoro, 1, "Delete the timer Break? Work and Sprint start it next."},
        {pomodoro, 0, "Delete the timer Work? Break starts it next."},
        {pomodoro, 2, "Delete the timer Long break? Work starts it next."},
        {pomodoro, 3, "Delete the timer Sprint?"},
        {pomodoro, 4, "Delete the timer Stretch?"},
        {twins, 1, "Delete the timer Eggs?"},
        {twins, 0, "Delete the timer Tea?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        EXPECT_EQ(delete_question(c.rows, c.at), c.question);
    }
}

TEST(TimersWindowLogic, OnlyButtonsThatCanActOnTheSelectionAreEnabled) {
    const std::vector<stored_timer_row> three = {row("Tea", "3m"), row("Eggs", "", "14:30"),
                                                 row("Bread", "45m")};
    const std::vector<stored_timer_row> one = {row("Tea", "3m")};
    // With no entries nothing runs, so the label stays "&Start" in each case.
    const TimerTable idle;
    // The third flag is off on the first row and the fourth on the last, so an only row has both
    // off. The others need just a row selected, and an index past the rows counts as no selection.
    // The {} of the empty list binds to a reference member, and brace initialization of this array
    // keeps that temporary alive as long as `cases`.
    const struct {
        const char* what;
        const std::vector<stored_timer_row>& rows;
        std::optional<std::size_t> selected;
        timers_window_buttons buttons;
    } cases[] = {
        {"the first", three, 0, {true, true, false, true, true, "&Start"}},
        {"the middle one", three, 1, {true, true, true, true, true, "&Start"}},
        {"the last", three, 2, {true, true, true, false, true, "&Start"}},
        {"the only one", one, 0, {true, true, false, false, true, "&Start"}},
        {"none", three, nullopt, {false, false, false, false, false, "&Start"}},
        {"past the rows", three, 3, {false, false, false, false, false, "&Start"}},
        {"an empty list", {}, nullopt, {false, false, false, false, false, "&Start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(timers_window_buttons_for(c.rows, c.selected, idle), c.buttons);
    }
}

TEST(TimersWindowLogic, StartSaysStopWhileTheTimerTheMenuWouldToggleRuns) {
    const stored_timer_row tea = row("Tea", "3m");
    // Takes the entry by value, so the caller's stays idle.
    const auto running = [](TimerEntry entry) {
        entry.running = true;
        return entry;
    };
    TimerEntry temporary_tea = running(idle_stored_entry(tea.key));
    temporary_tea.temporary = true;

    // One table grows through the test, so each check also rests on the entries added before it,
    // and their order matters.
    TimerTable table;
    table.add(idle_stored_entry(tea.key));
    // Has Tea's time but another name and message: an equal duration isn't enough to match.
    table.add(running(idle_stored_entry(row("Eggs", "3m").key)));
    EXPECT_EQ(timers_window_buttons_for({tea}, 0, table).start_label, "&Start")
        << "another timer runs";
    // An edited Tea that runs on is no longer the stored one.
    table.add(temporary_tea);
    EXPECT_EQ(timers_window_buttons_for({tea}, 0, table).start_label, "&Start")
        << "a temporary timer of the same texts runs";
    // Now two entries have Tea's texts and the idle one was added first, so the lookup must not
    // settle for the first match.
    table.add(running(idle_stored_entry(tea.key)));
    EXPECT_EQ(timers_window_buttons_for({tea}, 0, table).start_label, "&Stop")
        << "a running Tea beside an idle one";
}

TEST(TimersWindowLogic, TheSelectionFollowsWhatTheChangeDid) {
    using change = timers_window_change;
    using result = stored_edit_result;
    // `from` is the row selected before the change, `rows_now` the count after it. Deleting row 1
    // of 3 keeps index 1, where the next row has moved up; deleting row 2 leaves two rows, so 2 is
    // held to 1. A change that failed or did nothing keeps the old row, held to the last one if
    // the list got shorter.
    const struct {
        const char* what;
        change made;
        result outcome;
        std::optional<std::size_t> from;
        std::size_t rows_now;
        std::optional<std::size_t> selected;
    } cases[] = {
        {"opened", change::opened, result::done, nullopt, 3, 0},
        {"opened on no timers", change::opened, result::done, nullopt, 0, nullopt},
        {"added: the new last row", change::added, result::done, 0, 4, 3},
        {"added with nothing selected", change::added, result::done, nullopt, 1, 0},
        {"add failed", change::added, result::save_failed, 1, 3, 1},
        {"add failed with nothing selected", change::added, result::save_failed, nullopt, 3,
         nullopt},
        {"edited", change::edited, result::done, 2, 3, 2},
        {"edited a timer gone from a shorter file", change::edited, result::gone, 2, 2, 1},
        {"deleted: the next one", change::deleted, result::done, 1, 2, 1},
        {"deleted the last: the one before", change::deleted, result::done, 2, 2, 1},
        {"deleted the only one", change::deleted, result::done, 0, 0, nullopt},
        {"delete failed", change::deleted, result::save_failed, 1, 3, 1},
        {"moved up", change::moved_up, result::done, 2, 3, 1},
        {"moved down", change::moved_down, result::done, 0, 3, 1},
        {"the first cannot go up", change::moved_up, result::unchanged, 0, 3, 0},
        {"the last cannot go down", change::moved_down, result::unchanged, 2, 3, 2},
        {"move failed", change::moved_down, result::save_failed, 1, 3, 1},
        {"moved a timer gone from a shorter file", change::moved_down, result::gone, 2, 2, 1},
        {"started: it stays", change::other, result::done, 1, 3, 1},
        {"a hand edit dropped rows", change::other, result::done, 4, 2, 1},
        {"nothing selected stays so", change::other, result::done, nullopt, 3, nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(selection_after(c.made, c.outcome, c.from, c.rows_now), c.selected);
    }
}

TEST(TimersWindowLogic, AResizeGivesTheListTheRoomAndTheButtonsKeepToTheEdge) {
    // Edges run left, top, right, bottom, and the window grows by 120 across and 80 down. The list
    // moves just its right and bottom edges, to 230 and 300. A button moves left and right
    // together and stays 100 wide, and the close button goes down as well.
    const control_rect placed = {10, 20, 110, 220};
    const struct {
        timers_window_part part;
        control_rect after;
    } cases[] = {
        {timers_window_part::list, {10, 20, 230, 300}},
        {timers_window_part::label, {10, 20, 110, 220}},
        {timers_window_part::button, {130, 20, 230, 220}},
        {timers_window_part::close_button, {130, 100, 230, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        EXPECT_EQ(place_after_resize(c.part, placed, 120, 80), c.after);
        // A resize by nothing must leave each part where it was, or places would drift over
        // repeated calls.
        EXPECT_EQ(place_after_resize(c.part, placed, 0, 0), placed);
    }
}

// Start on a real settings file: the timer is looked up after the file's
// changes are read in.
class ToggleShownTimerTest : public timer_fakes::settings_file_test {};

// A place taken at one scale, carried to another: rounded to the nearest
// pixel, half away from zero, and left alone when a DPI is not known.
TEST(TimersWindowLogic, APlaceIsCarriedToAnotherScaleRoundedToTheNearestPixel) {
    // The result is pixels * to / from: 10 * 120 / 96 = 12.5 gives 13, 5 * 96 / 144 = 3.33 gives
    // 3, and -4.5 gives -5. A DPI of 0 on either side returns the pixels as they are, which also
    // avoids dividing by zero.
    const struct {
        int pixels, from, to, scaled;
    } cases[] = {
        {10, 96, 192, 20},
        {20, 192, 96, 10},
        {10, 96, 120, 13},
        {3, 96, 144, 5},
        {5, 144, 96, 3},
        {-3, 96, 144, -5},
        {0, 96, 192, 0},
        {7, 96, 96, 7},
        {7, 0, 192, 7},
        {7, 96, 0, 7},
        {2000000, 96, 384, 8000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " at " + std::to_string(c.from) + " to " +
                     std::to_string(c.to));
        EXPECT_EQ(scaled_to_dpi(c.pixels, c.from, c.to), c.scaled);
    }
    // Each edge is scaled by itself, so 45 becomes 67.5 and then 68.
    EXPECT_EQ(scaled_to_dpi(control_rect{10, 20, 110, 45}, 96, 144),
              (control_rect{15, 30, 165, 68}));
}

TEST_F(ToggleShownTimerTest, StartsAndStopsTheTimerShownEvenOneTheTableHasNotTakenInYet) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\nTimerMsg1=Tea!\r\n");
    reload_timers();
    const stored_timer_key tea = stored_timer_at(app_settings, 0);
    // Looks the entry up on every call instead of keeping an id, since a toggle can read the file
    // in again. The id is tested first because a timer may have no entry.
    const auto runs = [](const stored_timer_key& key) {
        const auto id = entry_of_stored_timer(timers, key);
        return id && timers.get(*id).running;
    };

    toggle_shown_timer(tea);
    EXPECT_TRUE(runs(tea));

    // Soup is added by hand; the window shows it before the table has it.
    write_ini("TimerName1=Tea\r\nTimerName2=Soup\r\nTimerTime1=3m\r\nTimerTime2=20m\r\n"
              "TimerMsg1=Tea!\r\nTimerMsg2=Soup!\r\n");
    // Written out by hand, with the same texts as the file, because the settings read in so far
    // don't hold Soup.
    const stored_timer_key soup = {"Soup", "20m", "Soup!", "", ""};
    toggle_shown_timer(soup);
    EXPECT_TRUE(runs(soup));
    // Taking in the changed file must not stop Tea, which was already running.
    EXPECT_TRUE(runs(tea));

    toggle_shown_timer(tea);
    EXPECT_FALSE(runs(tea));

    // A timer no longer in the file is left alone.
    const std::size_t entries = timers.entries.size();
    // No stored timer has these texts, so the toggle may neither add an entry nor touch Soup.
    toggle_shown_timer({"Bread", "45m", "Bread!", "", ""});
    EXPECT_EQ(timers.entries.size(), entries);
    EXPECT_TRUE(runs(soup));
}

} // namespace
