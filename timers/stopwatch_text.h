// What the stopwatch shows: the tray menu's item, the tip's line and the
// balloon when it stops. Its time counted is given in milliseconds and shown
// in whole seconds, rounded down, as a stopwatch counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The tray menu's item: "Stopwatch" while it does not run (nothing), "Stop
// stopwatch (12:34)" while it runs.
std::string stopwatch_menu_text(std::optional<std::int64_t> elapsed_ms);

// "Stopwatch: 12 mins, 34 secs" ("Stopwatch: 0 secs" under a second): the
// balloon when it stops, and the tip's line, "Stopwatch: paused, 12 mins,
// 34 secs" while paused.
std::string stopwatch_time_text(std::int64_t elapsed_ms, bool paused = false);
