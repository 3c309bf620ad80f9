#include "settings/profile.h"

#include <windows.h>

namespace {

class win32_profile_t final : public profile_t {
  public:
    file_read_t read_file(const std::string& path) override { return ini_read_file(path); }

    std::uint32_t get_string(const char* section, const char* key, const char* default_text,
                             char* buffer, std::uint32_t size, const char* path) override {
        return GetPrivateProfileStringA(section, key, default_text, buffer, size, path);
    }
    std::uint32_t get_int(const char* section, const char* key, std::int32_t default_value,
                          const char* path) override {
        return GetPrivateProfileIntA(section, key, default_value, path);
    }
    bool write_string(const char* section, const char* key, const char* value,
                      const char* path) override {
        return WritePrivateProfileStringA(section, key, value, path) != FALSE;
    }
};

} // namespace

profile_t& platform_profile() {
    static win32_profile_t platform;
    return platform;
}
