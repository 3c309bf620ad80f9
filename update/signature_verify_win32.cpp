#include "update/signature_encoding.h"
#include "update/signature_verify.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

class algorithm_t {
  public:
    explicit algorithm_t(const wchar_t* name) {
        if (BCryptOpenAlgorithmProvider(&handle_, name, nullptr, 0) != 0) {
            handle_ = nullptr;
        }
    }
    ~algorithm_t() {
        if (handle_ != nullptr) {
            BCryptCloseAlgorithmProvider(handle_, 0);
        }
    }
    algorithm_t(const algorithm_t&) = delete;
    algorithm_t& operator=(const algorithm_t&) = delete;
    BCRYPT_ALG_HANDLE get() const { return handle_; }

  private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
};

bool sha256(const std::string& data, UCHAR (&digest)[32]) {
    algorithm_t algorithm(BCRYPT_SHA256_ALGORITHM);
    if (algorithm.get() == nullptr) {
        return false;
    }
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (BCryptCreateHash(algorithm.get(), &hash, nullptr, 0, nullptr, 0, 0) != 0) {
        return false;
    }
    // Fed in pieces: an updater may be larger than one call's ULONG length.
    constexpr std::size_t piece = 1u << 20;
    bool ok = true;
    for (std::size_t offset = 0; ok && offset < data.size(); offset += piece) {
        const auto length = static_cast<ULONG>(std::min(piece, data.size() - offset));
        auto* bytes = reinterpret_cast<PUCHAR>(const_cast<char*>(data.data() + offset));
        ok = BCryptHashData(hash, bytes, length, 0) == 0;
    }
    ok = ok && BCryptFinishHash(hash, digest, sizeof digest, 0) == 0;
    BCryptDestroyHash(hash);
    return ok;
}

} // namespace

bool signature_verifies(const std::string& data, const std::string& der_signature,
                        const std::string& public_key_pem) {
    const auto point = p256_public_key_from_pem(public_key_pem);
    auto signature = p256_signature_from_der(der_signature);
    if (!point || !signature) {
        return false;
    }
    UCHAR digest[32];
    if (!sha256(data, digest)) {
        return false;
    }

    algorithm_t ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);
    if (ecdsa.get() == nullptr) {
        return false;
    }
    // BCRYPT_ECCPUBLIC_BLOB: the header, then X and Y without the 0x04 tag.
    std::vector<UCHAR> blob(sizeof(BCRYPT_ECCKEY_BLOB) + 64);
    BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, 32};
    std::copy_n(reinterpret_cast<const UCHAR*>(&header), sizeof header, blob.begin());
    std::copy(point->begin() + 1, point->end(), blob.begin() + sizeof header);

    BCRYPT_KEY_HANDLE key = nullptr;
    if (BCryptImportKeyPair(ecdsa.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &key, blob.data(),
                            static_cast<ULONG>(blob.size()), 0) != 0) {
        return false;
    }
    const bool verified =
        BCryptVerifySignature(key, nullptr, digest, sizeof digest, signature->data(),
                              static_cast<ULONG>(signature->size()), 0) == 0;
    BCryptDestroyKey(key);
    return verified;
}
