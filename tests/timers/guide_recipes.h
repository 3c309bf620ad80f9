// The recipes of the user guide's "Timers that follow one another": each an
// INI snippet the reader copies into Clockmonger.ini, loaded here as that
// file so a test can hold them to what the program takes.
#pragma once

#include <string>
#include <vector>

struct guide_recipe {
    // The heading the snippet stands under ("Pomodoro").
    std::string title;
    // The snippet as a whole Clockmonger.ini, lines ending in CR LF.
    std::string ini;
};

// The snippets of the section, in the guide's order: every indented block
// that starts with "[Settings]", under the "###" heading before it. Read
// from docs/guide.md in the source tree.
std::vector<guide_recipe> guide_recipes();

// Writes the recipe as ./Clockmonger.ini and loads app_settings from it.
void load_guide_recipe(const guide_recipe& recipe);
