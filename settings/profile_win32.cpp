#include "settings/profile.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>

namespace {

class win32_profile_t final : public profile_t {
  public:
    file_read_t read_file(const std::string& path) override { return ini_read_file(path); }

    // One call for the whole section: the system reads and scans the file
    // once, where a call per key would do it once for every key. A call
    // that does not fit costs under Wine about as much as one that does, and
    // doubling up to the listing of 10,000 timers makes five of them. The
    // listing of an ANSI file is no longer than its bytes, so the buffer
    // starts at their size; a UTF-16 file's may still need the doubling.
    ini_text::section_values_t read_section(const std::string& section, const std::string& path,
                                            const file_read_t& file) override {
        std::string buffer(std::max<std::size_t>(64 * 1024, file.bytes.size() + 2), '\0');
        for (;;) {
            const DWORD size = static_cast<DWORD>(buffer.size());
            const DWORD length =
                GetPrivateProfileSectionA(section.c_str(), buffer.data(), size, path.c_str());
            // A listing that did not fit comes back as size - 2.
            if (length + 2 < size || size >= (1u << 30)) {
                buffer.resize(length);
                return ini_text::listing_values(buffer);
            }
            buffer.assign(static_cast<size_t>(size) * 2, '\0');
        }
    }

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
