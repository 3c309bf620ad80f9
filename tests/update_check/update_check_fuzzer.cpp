// Downloaded bytes reach these readers: the version file, the release
// manifest and its signature come from the network, the key text from the
// build setting.
#include "update/release_manifest.h"
#include "update/signature_encoding.h"
#include "update/version_number.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    (void)leading_version_number(input);
    (void)version_number(input);
    (void)base64_decode(input);
    (void)p256_public_key_from_pem(input);
    if (const auto manifest = parse_release_manifest(input)) {
        // Whatever is accepted names a real release.
        if (manifest->version <= 0 || manifest->size <= 0) {
            __builtin_trap();
        }
    }
    if (const auto signature = p256_signature_from_der(input)) {
        // Whatever is accepted is one well-formed pair of 32-byte numbers.
        if (input.size() < 8 || input.size() > 72) {
            __builtin_trap();
        }
    }
    return 0;
}
