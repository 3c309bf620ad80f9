/*
 * Reads the release manifest strictly: one pass over the bytes refuses anything outside printable
 * ASCII and line ends, then a second takes the text line by line. Each known key has its value
 * converted by a helper that gives nothing on a bad form, and a flag records that it was seen. Any
 * fault drops the whole manifest, so a caller gets a fully filled struct or nothing.
 */
#include "update/release_manifest.h"

#include "basics/text.h"

#include <cstddef>
#include <limits>
#include <string_view>

namespace {

// A positive decimal number of at most `largest`, digits only, no leading
// zero.
std::optional<std::int64_t> positive_number(std::string_view text, std::int64_t largest) {
    // Both limits passed in are positive, so the cast to unsigned keeps their value.
    const auto number =
        decimal_number(text, static_cast<std::uint64_t>(largest), leading_zeros::refused);
    if (!number) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*number);
}

std::optional<sha256_digest_t> digest_from_hex(std::string_view text) {
    sha256_digest_t digest{};
    // The exact length, 64 digits for 32 bytes, keeps the paired indexing below in range. The high
    // digit comes first: "9f" gives 9 * 16 + 15 = 159.
    if (text.size() != digest.size() * 2) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = hex_digit_value(text[2 * i]);
        const int low = hex_digit_value(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        digest[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return digest;
}

} // namespace

std::optional<release_manifest_t> parse_release_manifest(const std::string& text) {
    for (const char c : text) {
        // Plain char may be signed; as unsigned, bytes from 0x80 up compare above 0x7e rather than
        // as negatives. Tabs are refused too.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\r') || byte > 0x7e) {
            return std::nullopt;
        }
    }
    release_manifest_t manifest;
    bool have_version = false;
    bool have_size = false;
    bool have_sha256 = false;
    std::string_view rest(text);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without LF leaves nothing to read. Without this case, npos + 1 would wrap to
        // 0 and the same line would come round forever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // One CR before the line's end has been taken off; any other, as in "\r\r\n", is refused.
        if (line.find('\r') != std::string_view::npos) {
            return std::nullopt;
        }
        if (line.empty()) {
            continue;
        }
        const auto blank = line.find(' ');
        // Lines with unknown keys need a key and a blank as well. Only the first blank splits, so
        // a second one becomes part of the value.
        if (blank == 0 || blank == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view key = line.substr(0, blank);
        const std::string_view value = line.substr(blank + 1);
        if (key == "version") {
            const auto number = positive_number(value, std::numeric_limits<std::int32_t>::max());
            // A repeated key is refused even when it gives the same value, so no line can override
            // an earlier one.
            if (have_version || !number) {
                return std::nullopt;
            }
            manifest.version = static_cast<std::int32_t>(*number);
            have_version = true;
        } else if (key == "size") {
            const auto number = positive_number(value, std::numeric_limits<std::int64_t>::max());
            if (have_size || !number) {
                return std::nullopt;
            }
            manifest.size = *number;
            have_size = true;
        } else if (key == "sha256") {
            const auto digest = digest_from_hex(value);
            if (have_sha256 || !digest) {
                return std::nullopt;
            }
            manifest.sha256 = *digest;
            have_sha256 = true;
        }
    }
    // Keeps the struct's zero defaults from passing as values that were read.
    if (!have_version || !have_size || !have_sha256) {
        return std::nullopt;
    }
    return manifest;
}
