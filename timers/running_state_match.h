// Between the table's entries and the records of the running timers' file:
// which record an entry makes, and which entry a record is. A stored timer
// is told by its texts alone (stored_timer.h).
#pragma once

#include "timers/running_state_text.h"

#include <cstdint>
#include <vector>

class AppSettings;
class TimerTable;

// The running entries of the table, in id order: a stored timer the lists
// still hold with its stored texts, anything else as a temporary timer with
// its seconds ("90s").
std::vector<recorded_timer> running_records(const TimerTable& table, const AppSettings& settings);

// The entry each record is, in record order, in a table just rebuilt from
// the settings: a stored timer's own idle entry (same name, duration text,
// message and program), each claimed by one record only; for anything else
// a new idle temporary entry. Starts and arms nothing.
std::vector<std::uint64_t> match_records(TimerTable& table,
                                         const std::vector<recorded_timer>& records);
