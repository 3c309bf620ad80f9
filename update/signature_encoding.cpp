/*
 * Decodes PEM keys and DER signatures into fixed-size arrays without any crypto library. A key
 * goes from PEM lines to base64 to DER, whose fixed prefix is compared byte for byte before the
 * point is copied out. A signature is already DER, and its two integers are read in turn through a
 * shared position. Anything that departs from the one expected form gives nothing.
 */
#include "update/signature_encoding.h"

#include <algorithm>
#include <cstddef>

namespace {

int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The DER prefix of a SubjectPublicKeyInfo for an uncompressed P-256 point:
// SEQUENCE { SEQUENCE { id-ecPublicKey, prime256v1 }, BIT STRING (66 bytes) }.
constexpr std::uint8_t p256_spki_prefix[] = {0x30, 0x59, 0x30, 0x13, 0x06, 0x07, 0x2a, 0x86, 0x48,
                                             0xce, 0x3d, 0x02, 0x01, 0x06, 0x08, 0x2a, 0x86, 0x48,
                                             0xce, 0x3d, 0x03, 0x01, 0x07, 0x03, 0x42, 0x00};

// Reads one DER INTEGER at pos as a positive number of at most 32 bytes,
// right-aligned into out. Strict: short-form length, minimal encoding.
bool read_positive_integer(const std::string& der, std::size_t& pos, std::uint8_t* out) {
    if (pos + 2 > der.size() || static_cast<std::uint8_t>(der[pos]) != 0x02) {
        return false;
    }
    const std::size_t length = static_cast<std::uint8_t>(der[pos + 1]);
    pos += 2;
    // 33 allows for 32 bytes and a leading zero. DER's long-form lengths have the top bit set, so
    // they are at least 128 and fail here as well.
    if (length == 0 || length > 33 || pos + length > der.size()) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(der.data() + pos);
    if (bytes[0] & 0x80) {
        return false; // negative
    }
    // A leading zero belongs only before a byte with its top bit set, where it keeps the number
    // positive: 00 80 passes, 00 7f does not.
    if (length > 1 && bytes[0] == 0 && !(bytes[1] & 0x80)) {
        return false; // not minimal
    }
    std::size_t skip = 0;
    // 33 bytes fit into 32 only if the first is that zero, which is then left out.
    if (length == 33) {
        if (bytes[0] != 0) {
            return false;
        }
        skip = 1;
    }
    const std::size_t digits = length - skip;
    std::fill(out, out + 32, std::uint8_t{0});
    // Shorter numbers keep zeros in front: 31 bytes land at out + 1, leaving out[0] zero.
    std::copy(bytes + skip, bytes + length, out + (32 - digits));
    pos += length;
    return true;
}

} // namespace

std::optional<std::string> base64_decode(const std::string& text) {
    std::string out;
    std::uint32_t accumulator = 0;
    int bits = 0;
    int padding = 0;
    std::size_t symbols = 0;
    for (const char c : text) {
        if (is_blank(c)) {
            continue;
        }
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        const int value = base64_value(c);
        // Once a '=' has been seen, only more of them or white space may follow.
        if (value < 0 || padding > 0) {
            return std::nullopt;
        }
        ++symbols;
        // Old bits fall off the top of the unsigned value harmlessly, as only the lowest ones are
        // still to be written. "TWE=" gives 19, 22 and 4: after two symbols 1238 >> 4 is 77, 'M';
        // after the third, the low byte of 79236 >> 2 is 97, 'a'.
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((accumulator >> bits) & 0xffu);
        }
    }
    // A remainder of 1 leaves six bits, too few for a byte. Unpadded "TWE" passes, but once there
    // is padding the total must be a multiple of four.
    if (padding > 2 || (padding > 0 && symbols % 4 != 0) || symbols % 4 == 1) {
        return std::nullopt;
    }
    return out;
}

std::optional<p256_point_t> p256_public_key_from_pem(const std::string& pem) {
    // Keep the base64 body: drop the BEGIN/END lines, refuse any other label.
    std::string body;
    std::size_t start = 0;
    while (start < pem.size()) {
        // find gives npos, the largest size, when no newline is left, so min makes the last line
        // end with the text.
        const std::size_t end = std::min(pem.find('\n', start), pem.size());
        const std::string line = pem.substr(start, end - start);
        start = end + 1;
        if (line.rfind("-----", 0) == 0) {
            if (line.find("PUBLIC KEY-----") == std::string::npos ||
                line.find("PRIVATE") != std::string::npos) {
                return std::nullopt;
            }
            continue;
        }
        // A CR from a CRLF file stays on the line; base64_decode skips it.
        body += line;
    }
    const auto der = base64_decode(body);
    constexpr std::size_t prefix_size = sizeof p256_spki_prefix;
    // The size test comes first, as the comparisons after it read that far: 26 prefix bytes and 65
    // of the point. The prefix names the curve, so a key on another one fails here.
    if (!der || der->size() != prefix_size + 65 ||
        !std::equal(std::begin(p256_spki_prefix), std::end(p256_spki_prefix),
                    reinterpret_cast<const std::uint8_t*>(der->data())) ||
        static_cast<std::uint8_t>((*der)[prefix_size]) != 0x04) {
        return std::nullopt;
    }
    p256_point_t point{};
    std::copy(der->begin() + prefix_size, der->end(), point.begin());
    return point;
}

std::optional<p256_signature_t> p256_signature_from_der(const std::string& der) {
    // The largest form is 2 header bytes and two integers of 2 + 33, 72 in all; the smallest is 2
    // + 3 + 3 = 8.
    if (der.size() < 8 || der.size() > 72 || static_cast<std::uint8_t>(der[0]) != 0x30 ||
        static_cast<std::size_t>(static_cast<std::uint8_t>(der[1])) != der.size() - 2) {
        return std::nullopt;
    }
    p256_signature_t signature{};
    std::size_t pos = 2;
    // The first call moves pos on to s. The final test refuses bytes left over after s inside the
    // sequence.
    if (!read_positive_integer(der, pos, signature.data()) ||
        !read_positive_integer(der, pos, signature.data() + 32) || pos != der.size()) {
        return std::nullopt;
    }
    return signature;
}
