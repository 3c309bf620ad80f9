// The release manifest, "<AppName>_release.txt" in the update directory: it
// binds a release's version number to its updater's exact bytes, and is
// signed as a whole by the release key ("<AppName>_release.txt.sig").
//
// ASCII lines, each ending in LF or CRLF (the last one may end without),
// each "key value" with one blank between:
//   version 116        the release's number, as in version.txt
//   size 1234567       the updater's length in bytes, decimal
//   sha256 9f86d0...   the SHA-256 of the updater, 64 hex digits, any case
// Each of the three exactly once; empty lines and other keys are skipped, so
// the format can grow.
#pragma once

#include "update/sha256.h"

#include <cstdint>
#include <optional>
#include <string>

struct release_manifest_t {
    std::int32_t version = 0;
    std::int64_t size = 0;
    sha256_digest_t sha256{};
};

// The manifest in the text; nothing when anything about it is off: a byte
// that is not printable ASCII (a byte-order mark included), a line without
// its blank, a known key missing or given twice, or a value not in its form.
// Numbers have no sign and no leading zero, and are above zero; the version
// fits 32 signed bits and the size 63.
std::optional<release_manifest_t> parse_release_manifest(const std::string& text);
