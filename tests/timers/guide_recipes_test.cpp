// The user guide's recipes of timers that follow one another work as
// written: copied into Clockmonger.ini, each Then names a stored timer and
// each count of rounds is one the Timer dialog takes.
#include "guide_recipes.h"

#include "settings/app_settings.h"
#include "settings_files.h"
#include "timers/stored_timer_edits.h"
#include "timers/timer_chain.h"
#include "timers/timer_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using GuideRecipesTest = timer_fakes::settings_file_test;

TEST_F(GuideRecipesTest, EachRecipeIsAFileTheTimerDialogWouldTakeTimerByTimer) {
    const std::vector<guide_recipe> recipes = guide_recipes();
    std::vector<std::string> titles;
    for (const guide_recipe& recipe : recipes) {
        titles.push_back(recipe.title);
    }
    // Checked before the loop below: with an empty list of recipes, the loop would run no checks
    // and the test would pass.
    ASSERT_EQ(titles,
              (std::vector<std::string>{"Pomodoro", "Interval rounds", "A recipe in steps"}));
    for (const guide_recipe& recipe : recipes) {
        SCOPED_TRACE(recipe.title);
        load_guide_recipe(recipe);
        const std::vector<stored_timer_row> rows = stored_timer_rows(app_settings);
        ASSERT_GE(rows.size(), 2u);
        // One row with a Then is enough, since the last timer of a chain may have none.
        bool chained = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].key.name);
            chained = chained || !rows[i].then.empty();
            // Each row goes through the form the dialog would show for it, and is judged together
            // with the other rows and its own place among them.
            const auto problem =
                check_timer_form(form_of_row(rows[i]), timer_form_context_for(rows, i));
            EXPECT_FALSE(problem.has_value()) << (problem ? problem->reason : "");
        }
        EXPECT_TRUE(chained) << "a recipe chains its timers";
    }
}

TEST_F(GuideRecipesTest, EachRecipeRunsItsStepsInTheOrderTheGuideTells) {
    using names = std::vector<std::string>;
    // run_outs counts every timer that runs out, not rounds: Pomodoro's 8 are four Work, three
    // Break and one Long break, and the 16 of Interval rounds are eight pairs of Sprint and Rest.
    const struct {
        const char* title;
        const char* start;
        std::size_t run_outs;
        names steps;
    } cases[] = {
        {"Pomodoro",
         "Work",
         8,
         {"Work", "Break", "Work", "Break", "Work", "Break", "Work", "Long break"}},
        {"Interval rounds",
         "Sprint",
         16,
         {"Sprint", "Rest", "Sprint", "Rest", "Sprint", "Rest", "Sprint", "Rest", "Sprint", "Rest",
          "Sprint", "Rest", "Sprint", "Rest", "Sprint", "Rest"}},
        {"A recipe in steps", "Boil", 2, {"Boil", "Rest"}},
    };
    const std::vector<guide_recipe> recipes = guide_recipes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto recipe = std::find_if(recipes.begin(), recipes.end(),
                                         [&](const guide_recipe& r) { return r.title == c.title; });
        // Has to stop the test here, because the iterator is dereferenced next.
        ASSERT_NE(recipe, recipes.end());
        load_guide_recipe(*recipe);
        // One run-out short of the end the chain still runs; at the last it
        // ends with that timer's box.
        EXPECT_FALSE(chain_steps(app_settings, c.start, c.run_outs - 1).ended);
        // Asked for exactly as many run-outs as there are expected steps, so both a chain that
        // stops early and one that goes on past its last step fail.
        const chain_steps_t steps = chain_steps(app_settings, c.start, c.run_outs);
        EXPECT_EQ(steps.names, c.steps);
        EXPECT_TRUE(steps.ended);
    }
}

} // namespace
