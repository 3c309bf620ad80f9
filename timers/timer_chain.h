// Timers that follow one another. A stored timer's Then (TimerThen) names
// the stored timer that starts the moment it runs out, or several separated
// by commas taken in turn: the k-th time it runs out within one run of the
// chain starts the ((k - 1) mod n)-th name, so "Break, Break, Break, Long
// break" starts Break three times, Long break the fourth and Break again the
// fifth. Its Rounds (TimerRounds) end the chain the time it runs out for the
// Rounds-th time. A name picks the first stored timer that /start would pick
// (then_names.h). Loops are allowed: Work then Break, Break then Work.
//
// The chain ends with a timer that has no Then, whose Then names no stored
// timer, or whose rounds are reached: that timer shows its box. Every other
// hands over to the next without one. A run of a chain starts whenever the
// user starts a stored timer whose Then names a stored timer; its counts
// start at nothing, and it lives in the running step (TimerEntry::chain and
// chain_counts), which hands both on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AppSettings;
struct TimerEntry;

// How many times each timer of a chain has run out in one run of it, by the
// stored timer's name, in the order they first ran out.
using chain_counts_t = std::vector<std::pair<std::string, std::uint32_t>>;

// The stored timer a name picks; nothing when it picks none.
std::optional<std::size_t> stored_timer_named(const AppSettings& settings, const std::string& name);

// Stored timer i's Rounds: 0 (no bound) when absent, empty, 0 or no whole
// number.
std::uint32_t rounds_at(const AppSettings& settings, std::size_t i);

std::uint32_t run_out_count(const chain_counts_t& counts, const std::string& name);
// The timer of this name ran out once more.
void count_run_out(chain_counts_t& counts, const std::string& name);

// What starts as stored timer i runs out, its run-out already in counts: the
// next stored timer, or nothing when the chain ends with i.
std::optional<std::size_t> step_after(const AppSettings& settings, std::size_t i,
                                      const chain_counts_t& counts);

// Whether a start of stored timer i starts a run of a chain: its Then names
// a stored timer.
bool starts_chain(const AppSettings& settings, std::size_t i);

// One run of a chain as the settings describe it.
struct chain_steps_t {
    // The stored timers' names in the order they run: the one started first,
    // then the one each run-out hands over to.
    std::vector<std::string> names;
    // The last of names ran out within the run-outs asked about and, being
    // the chain's last, showed its box.
    bool ended = false;
};

// The steps of a run of the chain started with the stored timer that start
// picks, through its first run_outs run-outs: with run_outs 0, the timer
// started alone; each run-out then adds the timer it hands over to, until
// one ends the chain. Pomodoro (Work then "Break, Break, Break, Long break";
// Break then Work; Long break with no Then) through 8 run-outs gives Work,
// Break, Work, Break, Work, Break, Work, Long break and ended. A start that
// picks no stored timer gives no names.
chain_steps_t chain_steps(const AppSettings& settings, const std::string& start,
                          std::size_t run_outs);

// The round a run of a chain is in, where the chain has a bound: the rounds
// of the first timer with rounds met walking the chain from its start.
// Round k ends as that timer runs out for the k-th time; a chain started
// with that very timer begins each round with it instead.
struct chain_round_t {
    std::uint32_t round = 0;
    std::uint32_t of = 0;
};
// For the run of the chain started with the stored timer named start, in
// which the stored timer named step runs now.
std::optional<chain_round_t> chain_round(const AppSettings& settings, const std::string& start,
                                         const std::string& step, const chain_counts_t& counts);
// "(2 of 4)".
std::string round_text(chain_round_t round);

// For a running entry: what starts when it runs out, as the settings stand
// now; nothing when it runs outside a chain or the chain ends with it.
std::optional<std::size_t> step_after_running(const AppSettings& settings, const TimerEntry& entry);
// The round of the chain a running entry is a step of, if it has a bound.
std::optional<chain_round_t> round_of_running(const AppSettings& settings, const TimerEntry& entry);
