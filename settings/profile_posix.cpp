/*
 * Forwards both profile calls to the functions of settings/ini_file.h, keeping no state of its
 * own.
 */
#include "settings/profile.h"

#include "settings/ini_file.h"

namespace {

class posix_profile_t final : public profile_t {
  public:
    file_read_t read_file(const std::string& path) override { return ini_read_file(path); }
    bool write_string(const char* section, const char* key, const char* value,
                      const char* path) override {
        return ini_write_string(section, key, value, path);
    }
};

} // namespace

profile_t& platform_profile() {
    // Built at the first call, then shared by every caller.
    static posix_profile_t platform;
    return platform;
}
