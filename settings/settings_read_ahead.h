// The settings file read on a thread of its own while the program starts.
// With thousands of stored timers a load of the file takes a while, and the
// start has other work it can do meanwhile (its window, the shell's icon);
// the load is made into an AppSettings of the thread's own and handed over
// once the start needs it, unless the file has changed since.
#pragma once

#include "basics/file_stamp.h"
#include "settings/app_settings.h"

#include <future>
#include <memory>
#include <string>

class settings_read_ahead_t {
  public:
    settings_read_ahead_t() = default;
    // Waits for a read still under way: the thread must not outlive the
    // object it reports to.
    ~settings_read_ahead_t();
    settings_read_ahead_t(const settings_read_ahead_t&) = delete;
    settings_read_ahead_t& operator=(const settings_read_ahead_t&) = delete;

    // Starts loading the file at the path, as AppSettings::load would. Where
    // no thread can be had, nothing is read ahead.
    void start(const std::string& path);

    // Whether a read was started and has ended: hand_over then waits no more.
    bool read_done() const;

    // Waits for the read, then gives its load to the settings when the file
    // is still as it was before the read began: `stamp_now` is its stamp at
    // a moment after which a change cannot go unnoticed (the caller watches
    // the file from then on). False when nothing was read ahead, the read
    // failed, there was no file or it changed, or the settings are of
    // another path; the caller then loads it as usual. Once only.
    bool hand_over(AppSettings& settings, const file_stamp_t& stamp_now);

  private:
    struct read_t {
        file_stamp_t stamp_before;
        std::unique_ptr<AppSettings> settings;
    };
    std::future<read_t> pending;
};
