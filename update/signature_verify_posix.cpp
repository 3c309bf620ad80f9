/*
 * Verifies an ECDSA P-256 signature with OpenSSL. Key and signature first pass through the strict
 * parsers of signature_encoding.h, then are rebuilt as DER from the raw point and the raw r and s,
 * so OpenSSL never sees the caller's own encoding. Each helper reports failure by an empty result,
 * and signature_verifies checks them together before it starts the digest.
 */
#include "update/signature_encoding.h"
#include "update/signature_verify.h"

#include <openssl/bn.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace {

// The free function is part of the type, so the deleter holds no state. unique_ptr doesn't call it
// for null.
template <auto release> struct releaser_t {
    template <typename T> void operator()(T* pointer) const { release(pointer); }
};
using pkey_ptr = std::unique_ptr<EVP_PKEY, releaser_t<EVP_PKEY_free>>;
using md_ctx_ptr = std::unique_ptr<EVP_MD_CTX, releaser_t<EVP_MD_CTX_free>>;
using sig_ptr = std::unique_ptr<ECDSA_SIG, releaser_t<ECDSA_SIG_free>>;

// The SubjectPublicKeyInfo prefix of an uncompressed P-256 point.
constexpr unsigned char p256_spki_prefix[] = {0x30, 0x59, 0x30, 0x13, 0x06, 0x07, 0x2a, 0x86, 0x48,
                                              0xce, 0x3d, 0x02, 0x01, 0x06, 0x08, 0x2a, 0x86, 0x48,
                                              0xce, 0x3d, 0x03, 0x01, 0x07, 0x03, 0x42, 0x00};

pkey_ptr key_from_point(const p256_point_t& point) {
    std::vector<unsigned char> spki(std::begin(p256_spki_prefix), std::end(p256_spki_prefix));
    spki.insert(spki.end(), point.begin(), point.end());
    // d2i_PUBKEY moves the pointer it is given, so it gets a separate cursor. It returns null when
    // it can't build a key, which the caller tests.
    const unsigned char* cursor = spki.data();
    return pkey_ptr(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(spki.size())));
}

// Re-encodes r and s, so this side accepts exactly the signatures that the
// Windows side accepts.
std::vector<unsigned char> der_from_raw(const p256_signature_t& raw) {
    sig_ptr signature(ECDSA_SIG_new());
    BIGNUM* r = BN_bin2bn(raw.data(), 32, nullptr);
    BIGNUM* s = BN_bin2bn(raw.data() + 32, 32, nullptr);
    // On success ECDSA_SIG_set0 takes ownership of r and s, so they are freed by hand only on this
    // path. BN_free accepts null.
    if (!signature || r == nullptr || s == nullptr || ECDSA_SIG_set0(signature.get(), r, s) != 1) {
        BN_free(r);
        BN_free(s);
        return {};
    }
    // A null output only measures. The second call writes the bytes and moves its cursor, leaving
    // der itself in place.
    const int length = i2d_ECDSA_SIG(signature.get(), nullptr);
    if (length <= 0) {
        return {};
    }
    std::vector<unsigned char> der(static_cast<std::size_t>(length));
    unsigned char* cursor = der.data();
    i2d_ECDSA_SIG(signature.get(), &cursor);
    return der;
}

} // namespace

bool signature_verifies(const std::string& data, const std::string& der_signature,
                        const std::string& public_key_pem) {
    const auto point = p256_public_key_from_pem(public_key_pem);
    const auto raw = p256_signature_from_der(der_signature);
    if (!point || !raw) {
        return false;
    }
    const pkey_ptr key = key_from_point(*point);
    const auto der = der_from_raw(*raw);
    md_ctx_ptr context(EVP_MD_CTX_new());
    // All three are tested before use; an empty der means that re-encoding failed.
    if (!key || der.empty() || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) {
        return false;
    }
    // Hashes the data and checks the signature in one call. The result is 1 for a match, 0 for a
    // mismatch and may be negative on an error, so it is compared with 1; taken as a bool, an
    // error would count as true.
    return EVP_DigestVerify(context.get(), der.data(), der.size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}
