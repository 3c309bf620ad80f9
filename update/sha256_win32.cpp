/*
 * Computes SHA-256 through CNG, which needs an algorithm provider and a hash object made from it.
 * The constructor opens both, and the ok flag carries any failure through update to finish, which
 * then gives nothing.
 */
#include "update/sha256.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>

struct sha256_t::state_t {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool ok = false;
};

sha256_t::sha256_t() : state_(std::make_unique<state_t>()) {
    if (BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) {
        // Null tells the destructor there is nothing to close; ok is still false.
        state_->algorithm = nullptr;
        return;
    }
    // With no buffer given for the hash object, CNG allocates its own.
    state_->ok = BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0) == 0;
}

sha256_t::~sha256_t() {
    // The hash goes before the provider it was made from.
    if (state_->hash != nullptr) {
        BCryptDestroyHash(state_->hash);
    }
    if (state_->algorithm != nullptr) {
        BCryptCloseAlgorithmProvider(state_->algorithm, 0);
    }
}

void sha256_t::update(const char* data, std::size_t size) {
    // One call takes a ULONG length; larger input goes in several.
    constexpr std::size_t piece = std::size_t{1} << 20;
    for (std::size_t offset = 0; state_->ok && offset < size; offset += piece) {
        // The last piece is cut to what is left: 2.5 MiB goes in as 1, 1 and 0.5 MiB. Empty input
        // never enters the loop.
        const auto length = static_cast<ULONG>(std::min(piece, size - offset));
        // BCryptHashData takes a non-const pointer but only reads from it.
        auto* bytes = reinterpret_cast<PUCHAR>(const_cast<char*>(data + offset));
        state_->ok = BCryptHashData(state_->hash, bytes, length, 0) == 0;
    }
}

std::optional<sha256_digest_t> sha256_t::finish() {
    sha256_digest_t digest{};
    const bool ok = state_->ok && BCryptFinishHash(state_->hash, digest.data(),
                                                   static_cast<ULONG>(digest.size()), 0) == 0;
    state_->ok = false;
    if (!ok) {
        return std::nullopt;
    }
    return digest;
}
