/*
 * Turns the table's running entries into records for the file, and at the next start turns records
 * back into entry ids. A stored timer is recognised by its name, time, message, program and clock
 * texts, not by its id. The ids come back in record order, because the caller starts ids[i] with
 * the due time and pause of records[i].
 */
#include "timers/running_state_match.h"

#include "timers/duration.h"
#include "timers/stored_timer.h"
#include "timers/timer_table.h"

#include <set>
#include <string>

namespace {

stored_timer_key stored_timer_of(const recorded_timer& record) {
    return {record.name, record.time_text, record.message, record.program, record.clock};
}

// The idle entry of the stored timer a record names, not yet claimed by an
// earlier record; 0 when there is none.
std::uint64_t stored_twin(const TimerTable& table, const recorded_timer& record,
                          const std::set<std::uint64_t>& claimed) {
    const stored_timer_key key = stored_timer_of(record);
    for (const auto& [id, entry] : table.entries) {
        // Matching starts nothing, so a matched entry still looks idle; without claimed, two
        // records with equal texts would both get the first entry's id.
        if (!entry.running && !entry.temporary && claimed.count(id) == 0 &&
            stored_timer_of(entry) == key) {
            return id;
        }
    }
    return 0;
}

} // namespace

std::vector<recorded_timer> running_records(const TimerTable& table, const AppSettings& settings) {
    std::vector<recorded_timer> records;
    for (const auto& [id, entry] : table.entries) {
        if (!entry.running) {
            continue;
        }
        recorded_timer record;
        record.name = entry.name;
        record.message = entry.message;
        record.program = entry.program;
        record.due = entry.due_at();
        // A timer the lists no longer hold is recorded as temporary, its 90 seconds as "90s",
        // which match_records parses back into a duration.
        record.stored = !entry.temporary && lists_hold(settings, entry);
        // A temporary timer keeps no text of its own; its seconds say the same.
        record.time_text = record.stored ? entry.time_text : std::to_string(entry.duration) + "s";
        record.clock = record.stored ? entry.clock_text : std::string();
        if (entry.paused) {
            record.paused_left_ms = entry.paused_left_ms;
        }
        record.snoozed = entry.snoozed;
        record.chain = entry.chain;
        record.chain_counts = entry.chain_counts;
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::uint64_t> match_records(TimerTable& table,
                                         const std::vector<recorded_timer>& records) {
    std::vector<std::uint64_t> ids;
    std::set<std::uint64_t> claimed;
    for (const recorded_timer& record : records) {
        std::uint64_t id = record.stored ? stored_twin(table, record, claimed) : 0;
        // Also reached by a stored record whose texts match no free entry: it comes back as a
        // temporary timer instead of being lost.
        if (id == 0) {
            id = table.add(TimerEntry(record.name, parse_duration(record.time_text), record.message,
                                      record.program, true, false, 0));
        }
        claimed.insert(id);
        ids.push_back(id);
    }
    return ids;
}
