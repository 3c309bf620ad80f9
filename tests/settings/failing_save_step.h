// A save with one step failing (tests/support/failing_file_ops.h). The
// Windows build edits its copy through the profile functions rather than
// writing it whole, so the write step fails their writes too.
#pragma once

#include "settings/profile.h"
#include "tests/support/failing_file_ops.h"

#include <functional>
#include <utility>

class failing_save_step_t {
  public:
    explicit failing_save_step_t(file_step failing, std::function<void()> at_failure = {})
        : files_(failing, std::move(at_failure)), profile_(files_) {}

  private:
    // The platform's profile, with its writes failing where files_ fails
    // the write step.
    class failing_writes_t final : public profile_t {
      public:
        explicit failing_writes_t(failing_file_ops_t& files) : files_(files) { set_profile(this); }
        ~failing_writes_t() override { set_profile(nullptr); }
        file_read_t read_file(const std::string& path) override {
            return platform_profile().read_file(path);
        }
        bool write_string(const char* section, const char* key, const char* value,
                          const char* path) override {
            return !files_.fails(file_step::write) &&
                   platform_profile().write_string(section, key, value, path);
        }

      private:
        failing_file_ops_t& files_;
    };

    failing_file_ops_t files_;
    failing_writes_t profile_;
};
