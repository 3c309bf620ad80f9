/*
 * Checks an ECDSA P-256 signature over the SHA-256 of the data with Windows CNG. The key and
 * signature are decoded first, then the data is hashed, and only then is a provider opened and the
 * key imported. A failure at any step returns false, the same answer as a signature that does not
 * match.
 */
#include "update/sha256.h"
#include "update/signature_encoding.h"
#include "update/signature_verify.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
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
    // A copy would close the same handle a second time.
    algorithm_t(const algorithm_t&) = delete;
    algorithm_t& operator=(const algorithm_t&) = delete;
    BCRYPT_ALG_HANDLE get() const { return handle_; }

  private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
};

} // namespace

bool signature_verifies(const std::string& data, const std::string& der_signature,
                        const std::string& public_key_pem) {
    const auto point = p256_public_key_from_pem(public_key_pem);
    auto signature = p256_signature_from_der(der_signature);
    if (!point || !signature) {
        return false;
    }
    auto digest = sha256_of(data);
    if (!digest) {
        return false;
    }

    algorithm_t ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);
    if (ecdsa.get() == nullptr) {
        return false;
    }
    // BCRYPT_ECCPUBLIC_BLOB: the header, then X and Y without the 0x04 tag.
    std::vector<UCHAR> blob(sizeof(BCRYPT_ECCKEY_BLOB) + 64);
    // 32 is the length of one coordinate in bytes, so 2 x 32 = 64 bytes must follow the header.
    BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, 32};
    std::copy_n(reinterpret_cast<const UCHAR*>(&header), sizeof header, blob.begin());
    std::copy(point->begin() + 1, point->end(), blob.begin() + sizeof header);

    BCRYPT_KEY_HANDLE key = nullptr;
    if (BCryptImportKeyPair(ecdsa.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &key, blob.data(),
                            static_cast<ULONG>(blob.size()), 0) != 0) {
        return false;
    }
    // CNG takes the digest, not the data. The result is kept so that the key is destroyed before
    // ecdsa closes its provider.
    const bool verified =
        BCryptVerifySignature(key, nullptr, digest->data(), static_cast<ULONG>(digest->size()),
                              signature->data(), static_cast<ULONG>(signature->size()), 0) == 0;
    BCryptDestroyKey(key);
    return verified;
}
