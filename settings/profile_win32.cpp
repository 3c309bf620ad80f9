/*
 * Reads the file's bytes through ini_read_file but leaves each single-key write to the system's
 * profile call.
 */
#include "settings/profile.h"

#include <windows.h>

namespace {

class win32_profile_t final : public profile_t {
  public:
    file_read_t read_file(const std::string& path) override { return ini_read_file(path); }
    bool write_string(const char* section, const char* key, const char* value,
                      const char* path) override {
        return WritePrivateProfileStringA(section, key, value, path) != FALSE;
    }
};

} // namespace

profile_t& platform_profile() {
    // One instance, built at the first call.
    static win32_profile_t platform;
    return platform;
}
