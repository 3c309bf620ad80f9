/*
 * Reads the guide line by line and cuts the indented INI blocks out of one section, pairing each
 * with the last "### " heading above it. A guide that can't be opened gives no lines and so an
 * empty list, not an error, which callers have to check for. Loading a recipe replaces the
 * Clockmonger.ini of the working directory before the settings are read.
 */
#include "guide_recipes.h"

#include "settings/app_settings.h"

#include <fstream>
#include <sstream>

#ifndef CLOCKMONGER_SOURCE_DIR
#error "CLOCKMONGER_SOURCE_DIR must name the source tree, where the guide is"
#endif

namespace {

const std::string section_heading = "## Timers that follow one another";
const std::string block_indent = "    ";

std::vector<std::string> guide_lines() {
    std::ifstream guide(std::string(CLOCKMONGER_SOURCE_DIR) + "/docs/guide.md");
    std::vector<std::string> lines;
    for (std::string line; std::getline(guide, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::vector<guide_recipe> guide_recipes() {
    const std::vector<std::string> lines = guide_lines();
    std::vector<guide_recipe> recipes;
    bool in_section = false;
    std::string title;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("## ", 0) == 0) {
            in_section = line == section_heading;
            continue;
        }
        if (!in_section) {
            continue;
        }
        if (line.rfind("### ", 0) == 0) {
            title = line.substr(4);
            continue;
        }
        if (line != block_indent + "[Settings]") {
            continue;
        }
        guide_recipe recipe{title, {}};
        // The block ends at the first line without the indent, an empty one included. The outer
        // loop's ++i steps over that line.
        for (; i < lines.size() && lines[i].rfind(block_indent, 0) == 0; ++i) {
            recipe.ini += lines[i].substr(block_indent.size()) + "\r\n";
        }
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

void load_guide_recipe(const guide_recipe& recipe) {
    std::ofstream("Clockmonger.ini", std::ios::binary | std::ios::trunc) << recipe.ini;
    app_settings.load();
}
