// The names a stored timer's Then lists (TimerThen<n>): the stored timers
// that start, one at a time, as it runs out. A name picks a stored timer as
// the command line's /start picks one: the first of exactly that name,
// else the first of that name in any case of its letters. The Timer dialog
// checks a Then by this, and the Timers window keeps every Then true to its
// timers when one is renamed or deleted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The names, split at the commas and trimmed; empty pieces are dropped.
std::vector<std::string> then_names(const std::string& then);

// The stored timer, by its place in `names` (the stored timers' names in
// file order), that `name` picks; nothing when it picks none.
std::optional<std::size_t> timer_named(const std::vector<std::string>& names,
                                       const std::string& name);

// A Then after the stored timer at `at` of `names` is renamed to
// `new_name`: each name in it that picked that timer reads the new name.
// A Then it does not name comes back byte for byte.
std::string then_after_rename(const std::string& then, const std::vector<std::string>& names,
                              std::size_t at, const std::string& new_name);

// A Then after the stored timer at `at` of `names` is deleted: each name in
// it that picked that timer and would pick none once it has gone is taken
// out (a twin of the same name still answers to it). A Then that loses no
// name comes back byte for byte; one that loses them all, empty.
std::string then_after_delete(const std::string& then, const std::vector<std::string>& names,
                              std::size_t at);

// Whether the Then would lose a name if the timer at `at` were deleted.
bool then_loses_a_name(const std::string& then, const std::vector<std::string>& names,
                       std::size_t at);
