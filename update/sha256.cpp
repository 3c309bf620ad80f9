/*
 * Hashes a string already in memory by feeding it to sha256_t as one piece.
 */
#include "update/sha256.h"

std::optional<sha256_digest_t> sha256_of(const std::string& data) {
    sha256_t hash;
    hash.update(data.data(), data.size());
    return hash.finish();
}
