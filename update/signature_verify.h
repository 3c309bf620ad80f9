// Checks an updater against its detached signature with the platform's own
// crypto: CNG (bcrypt) on Windows, OpenSSL's libcrypto in the native build.
// The encodings are those of signature_encoding.h.
#pragma once

#include <string>

// True only when the signature is a valid ECDSA P-256 signature over the
// SHA-256 of the data by the given public key. A missing or unreadable key
// or signature gives false.
bool signature_verifies(const std::string& data, const std::string& der_signature,
                        const std::string& public_key_pem);
