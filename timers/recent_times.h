// The last texts typed for "how long" that started a timer, from New timer
// or the command line, newest first: New timer offers them in its
// drop-down. The settings keep them as the list RecentTime (RecentTime1
// newest), written with their next save.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t most_recent_times = 10;

// Puts the typed text, blanks around it trimmed, first, and drops an equal
// text further down and whatever lies past the tenth. A blank text changes
// nothing.
void remember_recent_time(std::vector<std::string>& recent, const std::string& typed);
