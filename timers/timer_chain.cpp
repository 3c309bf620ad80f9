/*
 * Works out from the stored timers' Then and Rounds, and from the counts of a run, which timer
 * comes next and which round the run is in. Nothing is kept here between calls: the settings are
 * read afresh, and the caller holds the counts. A run-out has to be counted before step_after is
 * asked what follows it, as chain_steps and step_after_running both do.
 */
#include "timers/timer_chain.h"

#include "basics/text.h"
#include "settings/app_settings.h"
#include "timers/stored_timer.h"
#include "timers/then_names.h"
#include "timers/timer_table.h"

#include <algorithm>
#include <limits>

std::optional<std::size_t> stored_timer_named(const AppSettings& settings,
                                              const std::string& name) {
    return timer_named(settings.timer_names, name);
}

std::uint32_t rounds_at(const AppSettings& settings, std::size_t i) {
    const auto rounds =
        decimal_number(trim_white_space(timer_option(settings.timer_rounds, i)),
                       std::numeric_limits<std::uint32_t>::max(), leading_zeros::allowed);
    return static_cast<std::uint32_t>(rounds.value_or(0));
}

std::uint32_t run_out_count(const chain_counts_t& counts, const std::string& name) {
    for (const auto& [counted, count] : counts) {
        // Matched letter for letter, so callers pass the name as the settings spell it, not as a
        // Then does; "work" in a Then and the stored "Work" then share one count.
        if (counted == name) {
            return count;
        }
    }
    return 0;
}

void count_run_out(chain_counts_t& counts, const std::string& name) {
    for (auto& [counted, count] : counts) {
        if (counted == name) {
            // Stays at the maximum instead of wrapping to 0, which step_after would read as not
            // having run out yet.
            count += count < std::numeric_limits<std::uint32_t>::max() ? 1 : 0;
            return;
        }
    }
    counts.emplace_back(name, 1);
}

std::optional<std::size_t> step_after(const AppSettings& settings, std::size_t i,
                                      const chain_counts_t& counts) {
    if (i >= settings.timer_names.size()) {
        return std::nullopt;
    }
    const std::uint32_t ran_out = run_out_count(counts, settings.timer_names[i]);
    const std::uint32_t rounds = rounds_at(settings, i);
    // Tested before the Then, so a bound ends the chain whatever the Then names. At or past the
    // bound, since the Rounds may be lowered during a run.
    if (rounds > 0 && ran_out >= rounds) {
        return std::nullopt;
    }
    const std::vector<std::string> names = then_names(timer_option(settings.timer_thens, i));
    // Keeps the line below from dividing by zero names and from taking 1 from an unsigned 0.
    if (names.empty() || ran_out == 0) {
        return std::nullopt;
    }
    // A name whose turn it is but that picks no stored timer ends the chain, even when others in
    // the list pick one.
    return stored_timer_named(settings, names[(ran_out - 1) % names.size()]);
}

bool starts_chain(const AppSettings& settings, std::size_t i) {
    const std::vector<std::string> names = then_names(timer_option(settings.timer_thens, i));
    return std::any_of(names.begin(), names.end(), [&settings](const std::string& name) {
        return stored_timer_named(settings, name).has_value();
    });
}

chain_steps_t chain_steps(const AppSettings& settings, const std::string& start,
                          std::size_t run_outs) {
    chain_steps_t steps;
    std::optional<std::size_t> step = stored_timer_named(settings, start);
    if (!step) {
        return steps;
    }
    steps.names.push_back(settings.timer_names[*step]);
    chain_counts_t counts;
    // The limit on run-outs is what stops a chain that loops without Rounds; cut off that way,
    // ended stays false.
    for (std::size_t k = 0; k < run_outs; ++k) {
        count_run_out(counts, settings.timer_names[*step]);
        step = step_after(settings, *step, counts);
        if (!step) {
            steps.ended = true;
            break;
        }
        steps.names.push_back(settings.timer_names[*step]);
    }
    return steps;
}

namespace {

// The first timer with rounds met walking the chain from its start, each
// timer once, the names of each Then in their order.
std::optional<std::size_t> bounding_timer(const AppSettings& settings, std::size_t start) {
    // A chain has a handful of timers: a list is all the queue it needs.
    std::vector<std::size_t> reached{start};
    // By index, since push_back inside the loop may move the list's storage. The list also records
    // which timers were met, so a loop such as Work, Break, Work ends.
    for (std::size_t k = 0; k < reached.size(); ++k) {
        const std::size_t i = reached[k];
        if (rounds_at(settings, i) > 0) {
            return i;
        }
        for (const std::string& name : then_names(timer_option(settings.timer_thens, i))) {
            const auto next = stored_timer_named(settings, name);
            if (next && std::find(reached.begin(), reached.end(), *next) == reached.end()) {
                reached.push_back(*next);
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<chain_round_t> chain_round(const AppSettings& settings, const std::string& start,
                                         const std::string& step, const chain_counts_t& counts) {
    const auto first = stored_timer_named(settings, start);
    if (!first) {
        return std::nullopt;
    }
    const auto bound = bounding_timer(settings, *first);
    if (!bound) {
        return std::nullopt;
    }
    const std::string& bounding = settings.timer_names[*bound];
    const std::uint32_t of = rounds_at(settings, *bound);
    const std::uint32_t done = run_out_count(counts, bounding);
    // Begun with the bounding timer, a round is over only once it starts
    // again; else once it runs out.
    const bool between = *bound == *first && step != bounding;
    const std::uint32_t round = done + (between ? 0 : 1);
    // The bounding timer has Rounds above 0, so the limits are in order. Rounds lowered to 3 after
    // 5 run-outs show 3 of 3.
    return chain_round_t{std::clamp<std::uint32_t>(round, 1, of), of};
}

std::string round_text(chain_round_t round) {
    return "(" + std::to_string(round.round) + " of " + std::to_string(round.of) + ")";
}

std::optional<std::size_t> step_after_running(const AppSettings& settings,
                                              const TimerEntry& entry) {
    if (entry.chain.empty()) {
        return std::nullopt;
    }
    const auto i = stored_index_of(settings, entry);
    if (!i) {
        return std::nullopt;
    }
    // A copy, because this only looks ahead: counting in the entry itself would add a run-out that
    // has not happened.
    chain_counts_t counts = entry.chain_counts;
    count_run_out(counts, settings.timer_names[*i]);
    return step_after(settings, *i, counts);
}

std::optional<chain_round_t> round_of_running(const AppSettings& settings,
                                              const TimerEntry& entry) {
    if (entry.chain.empty()) {
        return std::nullopt;
    }
    // The counts go in as they stand, without the running step, since its round lasts until it
    // runs out.
    return chain_round(settings, entry.chain, entry.name, entry.chain_counts);
}
