#include "settings/settings_read_ahead.h"

#include <chrono>
#include <exception>
#include <system_error>
#include <utility>

settings_read_ahead_t::~settings_read_ahead_t() {
    if (pending.valid()) {
        pending.wait();
    }
}

void settings_read_ahead_t::start(const std::string& path) {
    try {
        pending = std::async(std::launch::async, [path] {
            read_t read;
            // Before the bytes: a change made while they are read then shows
            // as a change, never as one already read.
            read.stamp_before = file_stamp(path);
            read.settings = std::make_unique<AppSettings>();
            read.settings->ini_path = path;
            read.settings->load();
            return read;
        });
    } catch (const std::system_error&) {
        // No thread: the start loads the file itself.
    }
}

bool settings_read_ahead_t::read_done() const {
    return pending.valid() &&
           pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool settings_read_ahead_t::hand_over(AppSettings& settings, const file_stamp_t& stamp_now) {
    if (!pending.valid()) {
        return false;
    }
    read_t read;
    try {
        read = pending.get();
    } catch (const std::exception&) {
        // Out of memory on a huge file, say: the start's own load tries again.
        return false;
    }
    // Without a file there was nothing to read, and the settings keep what
    // they hold.
    if (!read.stamp_before.exists || read.stamp_before != stamp_now ||
        read.settings->ini_path != settings.ini_path) {
        return false;
    }
    settings.take_loaded(*read.settings);
    return true;
}
