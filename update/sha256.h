// SHA-256 with the platform's own crypto: CNG (bcrypt) on Windows, OpenSSL's
// libcrypto in the native build. Fed in pieces, so a large file is hashed
// without being held in memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

using sha256_digest_t = std::array<std::uint8_t, 32>;

class sha256_t {
  public:
    sha256_t();
    ~sha256_t();
    sha256_t(const sha256_t&) = delete;
    sha256_t& operator=(const sha256_t&) = delete;

    void update(const char* data, std::size_t size);
    // The digest of everything fed in; nothing if the platform failed at any
    // step. The object is spent afterwards.
    std::optional<sha256_digest_t> finish();

  private:
    struct state_t;
    std::unique_ptr<state_t> state_;
};

std::optional<sha256_digest_t> sha256_of(const std::string& data);
