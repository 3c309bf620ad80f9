#include "basics/file_settle.h"

file_settle_t::verdict_t file_settle_t::quiet_passed(const file_stamp_t& now, bool busy) {
    if (now != m_seen) {
        // Changed again since the last notification: not settled yet.
        m_seen = now;
        return verdict_t::wait;
    }
    if (now == m_known) {
        // Another file of the folder, or the program's own write.
        return verdict_t::keep;
    }
    if (!now.exists) {
        // Gone for a moment while being replaced, or out of reach: reading
        // it now would take it for a file without content. Whatever comes
        // back in its place is a new version again.
        return verdict_t::keep;
    }
    if (busy) {
        return verdict_t::wait;
    }
    m_known = now;
    return verdict_t::read;
}
