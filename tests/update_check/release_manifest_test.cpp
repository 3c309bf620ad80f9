// The release manifest's reader and the SHA-256 that binds it to the
// updater's bytes.
#include "update/release_manifest.h"
#include "update/sha256.h"
#include "update/update_check_platform.h"
#include "update_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The digest of "abc". The manifest tests reuse it merely as a well-formed value; they hash
// nothing.
const std::string abc_hex = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Writes two lower-case digits for each byte, high half first: 0xba gives digits[11] and
// digits[10], "ba". The order matters, as the result is compared with published digests.
std::string hex(const sha256_digest_t& digest) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

} // namespace

// FIPS 180-2, appendix B: "abc" and the two-block message; plus the empty
// input and a million "a" fed in uneven pieces.
TEST(Sha256, KnownDigestsWholeAndInPieces) {
    EXPECT_EQ(hex(*sha256_of("abc")), abc_hex);
    EXPECT_EQ(hex(*sha256_of("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // These 56 bytes leave no room in a 64-byte block for the padding byte and the 8-byte length
    // (56 + 1 + 8 = 65), so the padding spills into a second block.
    EXPECT_EQ(hex(*sha256_of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    const std::string million(1000000, 'a');
    sha256_t pieces;
    // 77777 is 1215 blocks of 64 bytes and 17 bytes more, so pieces end inside a block and the
    // remainder has to be carried into the next update. The thirteenth and last piece is shorter,
    // 66676 bytes, which is why the length is capped.
    for (std::size_t at = 0; at < million.size(); at += 77777) {
        pieces.update(million.data() + at, std::min<std::size_t>(77777, million.size() - at));
    }
    EXPECT_EQ(hex(*pieces.finish()),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, FileDigestCountsAndHashesTheBytesOnDisk) {
    const temp_dir_t dir;
    // Over one read block, so the pieces are joined right.
    std::string bytes(3 * 1024 * 1024 + 5, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The pattern repeats every 251 bytes, a prime, so read blocks with a power of two as
        // their size differ from each other. A block skipped, read twice or put in the wrong place
        // would change the digest.
        bytes[i] = static_cast<char>(i * 131 % 251);
    }
    write_file(dir.path() / "file.bin", bytes);
    const auto digest = file_digest((dir.path() / "file.bin").string());
    ASSERT_TRUE(digest);
    EXPECT_EQ(digest->size, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(digest->sha256, *sha256_of(bytes));
    // A file that cannot be opened gives no result, which differs from the digest of an empty
    // file.
    EXPECT_FALSE(file_digest((dir.path() / "missing.bin").string()));
}

// The texts differ in order, line ends, letter case and extra lines but carry the same three
// values, so one set of checks serves them all. An unknown key may have a value with blanks in it,
// as "stable beta" shows.
TEST(ReleaseManifest, ReadsTheThreeKeysInAnyOrderWithEitherLineEnd) {
    const struct {
        const char* what;
        std::string text;
    } accepted[] = {
        {"LF", "version 116\nsize 1234\nsha256 " + abc_hex + "\n"},
        {"CRLF, other order", "sha256 " + abc_hex + "\r\nsize 1234\r\nversion 116\r\n"},
        {"upper-case hex, no final line end",
         "version 116\nsize 1234\nsha256 BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F2"
         "0015AD"},
        {"unknown keys and empty lines skipped",
         "\nnotes first one\nversion 116\nchannel stable beta\nsize 1234\n\nsha256 " + abc_hex +
             "\n"},
    };
    for (const auto& c : accepted) {
        const auto manifest = parse_release_manifest(c.text);
        // An ASSERT, because the lines below read through the result.
        ASSERT_TRUE(manifest) << c.what;
        EXPECT_EQ(manifest->version, 116) << c.what;
        EXPECT_EQ(manifest->size, 1234) << c.what;
        EXPECT_EQ(hex(manifest->sha256), abc_hex) << c.what;
    }
    // The largest values that fit a signed 32-bit version and a signed 64-bit size. The next
    // number up, 2147483648 or 9223372036854775808, is among the refused texts below.
    const auto largest =
        parse_release_manifest("version 2147483647\nsize 9223372036854775807\nsha256 " + abc_hex);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->version, 2147483647);
    EXPECT_EQ(largest->size, INT64_MAX);
}

// Apart from the empty text, each case spoils one thing in an otherwise good manifest, so a
// refusal points to that one rule. Lines with unknown keys are skipped but not exempt: they still
// need a blank after the key and ASCII text. The digest with a "g" first drops a character to keep
// its length at 64, so only the letter is wrong. The NUL case passes its length of 13 because a
// string built from the bare literal would stop before the NUL.
TEST(ReleaseManifest, AnythingOffRefusesTheWholeManifest) {
    const std::string sha = "sha256 " + abc_hex + "\n";
    const struct {
        const char* what;
        std::string text;
    } refused[] = {
        {"empty", ""},
        {"version missing", "size 1234\n" + sha},
        {"size missing", "version 116\n" + sha},
        {"sha256 missing", "version 116\nsize 1234\n"},
        {"version twice", "version 116\nversion 116\nsize 1234\n" + sha},
        {"size twice", "version 116\nsize 1234\nsize 1234\n" + sha},
        {"sha256 twice", "version 116\nsize 1234\n" + sha + sha},
        {"two blanks", "version  116\nsize 1234\n" + sha},
        {"tab for the blank", "version\t116\nsize 1234\n" + sha},
        {"trailing blank", "version 116 \nsize 1234\n" + sha},
        {"line without a blank", "version 116\nsize 1234\n" + sha + "stable\n"},
        {"key in upper case", "Version 116\nsize 1234\n" + sha},
        {"dotted version", "version 1.16\nsize 1234\n" + sha},
        {"version with a v", "version v116\nsize 1234\n" + sha},
        {"signed version", "version +116\nsize 1234\n" + sha},
        {"version 0", "version 0\nsize 1234\n" + sha},
        {"leading zero", "version 0116\nsize 1234\n" + sha},
        {"version beyond 32 bits", "version 2147483648\nsize 1234\n" + sha},
        {"size 0", "version 116\nsize 0\n" + sha},
        {"negative size", "version 116\nsize -1\n" + sha},
        {"size beyond 63 bits", "version 116\nsize 9223372036854775808\n" + sha},
        {"short digest", "version 116\nsize 1234\nsha256 " + abc_hex.substr(1) + "\n"},
        {"long digest", "version 116\nsize 1234\nsha256 " + abc_hex + "0\n"},
        {"digest not hex", "version 116\nsize 1234\nsha256 " + abc_hex.substr(1) + "g\n"},
        {"byte-order mark", "\xEF\xBB\xBFversion 116\nsize 1234\n" + sha},
        {"lone CR", "version 116\rsize 1234\n" + sha},
        {"NUL byte", std::string("version 116\n\0", 13) + "size 1234\n" + sha},
        {"non-ASCII in an unknown key", "version 116\nsize 1234\n" + sha + "notes caf\xC3\xA9\n"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(parse_release_manifest(c.text)) << c.what;
    }
}
