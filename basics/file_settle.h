// Turns the change notifications of a folder into one decision about one
// file in it. A folder reports changes of every file in it, and editors save
// in several steps (truncate and write, or write a copy and rename it over),
// so a notification only starts a quiet time; once the quiet time has passed
// without another one, quiet_passed says what to do.
#pragma once

#include "basics/file_stamp.h"

#include <cstdint>

// Long enough to cover an editor's save, short enough to feel immediate.
inline constexpr std::uint32_t settle_quiet_ms = 400;

class file_settle_t {
  public:
    enum class verdict_t {
        // Start another quiet time and ask again.
        wait,
        // A new version is there: read it. From now on it counts as known.
        read,
        // Nothing to do.
        keep,
    };

    // The file as the program itself last read or wrote it.
    void set_known(const file_stamp_t& stamp) { m_known = stamp; }
    const file_stamp_t& known() const { return m_known; }

    // A notification came; now is the file's stamp at that moment.
    void notified(const file_stamp_t& now) { m_seen = now; }

    // The quiet time has passed; now is the file's stamp at this moment.
    // busy: the program cannot take a new version at the moment.
    verdict_t quiet_passed(const file_stamp_t& now, bool busy);

  private:
    file_stamp_t m_known;
    file_stamp_t m_seen;
};
