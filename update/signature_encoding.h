// The encodings around an updater signature, kept to plain byte handling so
// both crypto back ends see exactly the same key and signature.
//
// Public key: a PEM "PUBLIC KEY" (SubjectPublicKeyInfo) of a NIST P-256 key,
// as `openssl ec -pubout` writes it, or just its base64 body.
// Signature file: the DER ECDSA-Sig-Value (SEQUENCE of INTEGER r, INTEGER s)
// over the SHA-256 of the updater's bytes, as `openssl dgst -sha256 -sign`
// writes it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// 0x04, then the 32-byte X and Y coordinates.
using p256_point_t = std::array<std::uint8_t, 65>;
// r then s, 32 bytes each, big-endian.
using p256_signature_t = std::array<std::uint8_t, 64>;

// Standard base64 with optional padding; white space is skipped. Nothing on
// any other character or a malformed ending.
std::optional<std::string> base64_decode(const std::string& text);

// The uncompressed public point of a P-256 public key given as PEM text or
// its base64 body; nothing for anything else (other curves, private keys,
// damaged text).
std::optional<p256_point_t> p256_public_key_from_pem(const std::string& pem);

// The r and s of a strict DER ECDSA signature, each fitted to 32 bytes;
// nothing for anything that is not exactly one such signature.
std::optional<p256_signature_t> p256_signature_from_der(const std::string& der);
