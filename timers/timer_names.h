// Which timers a name given by the user picks: /start and the other switches
// of the command line, and a timer's Then naming the timer that follows it,
// pick alike. A name picks the timers spelled exactly so; when none is, the
// ones spelled so in any case of their letters ("tea" picks "Tea").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The positions in names that name picks, in order; none when it picks
// nothing.
std::vector<std::size_t> names_picked(const std::vector<std::string>& names,
                                      const std::string& name);
