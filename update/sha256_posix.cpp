/*
 * Computes SHA-256 through OpenSSL's EVP digest calls. Constructor, update and finish share one ok
 * flag that never turns true again once false, so a failure at any step comes out as an empty
 * result from finish.
 */
#include "update/sha256.h"

#include <openssl/evp.h>

struct sha256_t::state_t {
    EVP_MD_CTX* context = nullptr;
    bool ok = false;
};

sha256_t::sha256_t() : state_(std::make_unique<state_t>()) {
    state_->context = EVP_MD_CTX_new();
    state_->ok = state_->context != nullptr &&
                 EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr) == 1;
}

sha256_t::~sha256_t() {
    // EVP_MD_CTX_free accepts null, so a failed allocation needs no test.
    EVP_MD_CTX_free(state_->context);
}

void sha256_t::update(const char* data, std::size_t size) {
    state_->ok = state_->ok && EVP_DigestUpdate(state_->context, data, size) == 1;
}

std::optional<sha256_digest_t> sha256_t::finish() {
    sha256_digest_t digest{};
    unsigned int length = 0;
    const bool ok = state_->ok &&
                    EVP_DigestFinal_ex(state_->context, digest.data(), &length) == 1 &&
                    length == digest.size();
    // A finalized context must not be fed again; this turns later calls into failures.
    state_->ok = false;
    if (!ok) {
        return std::nullopt;
    }
    return digest;
}
