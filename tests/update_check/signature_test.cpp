/*
 * Checks the way from signature files to a verdict: decoding base64, taking the P-256 point out of
 * a PEM key, turning a DER signature into 64 fixed bytes, and verifying a manifest with all of
 * these. Each test first shows that good input is accepted and then that damaged variants are
 * refused, so a refusal cannot come from a broken setup. The keys and signatures are read from
 * test data.
 */
#include "update/signature_encoding.h"
#include "update/signature_verify.h"
#include "update_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test makes its own copy, which reads the files again. The other_ members are for pairing a
// good part with one from a different key.
struct keys_t {
    std::string public_key = test_data("test_key.pub.pem");
    std::string other_public_key = test_data("other_key.pub.pem");
    std::string private_key = test_data("test_key.pem");
    std::string manifest = test_data("releases/good/Clockmonger_release.txt");
    std::string signature = test_data("releases/good/Clockmonger_release.txt.sig");
    std::string other_signature = test_data("releases/other_key/Clockmonger_release.txt.sig");
};

} // namespace

TEST(SignatureEncoding, Base64DecodesStandardTextAndRefusesDamage) {
    EXPECT_EQ(base64_decode("TWFu"), "Man");
    EXPECT_EQ(base64_decode("TWE="), "Ma");
    EXPECT_EQ(base64_decode("TQ=="), "M");
    // Line ends are skipped even inside a group of four, as PEM text may break anywhere.
    EXPECT_EQ(base64_decode("TW\r\nFu"), "Man");
    EXPECT_EQ(base64_decode(""), "");
    EXPECT_FALSE(base64_decode("TW!u"));
    // Padding ends the data, so nothing may follow it. A lone "T", below, carries 6 bits, too few
    // for a byte.
    EXPECT_FALSE(base64_decode("TQ==TQ=="));
    EXPECT_FALSE(base64_decode("T"));
    EXPECT_FALSE(base64_decode("T==="));
}

TEST(SignatureEncoding, OnlyAP256PublicKeyIsAccepted) {
    const keys_t keys;
    ASSERT_FALSE(keys.public_key.empty()) << "test keys were not made by the build";
    const auto point = p256_public_key_from_pem(keys.public_key);
    ASSERT_TRUE(point);
    // Marks an uncompressed point: both coordinates follow in full.
    EXPECT_EQ((*point)[0], 0x04);

    // The base64 body alone is the same key.
    std::string body;
    // Drops the BEGIN and END lines and joins the rest. Without a final line end, find gives npos;
    // substr then takes what is left and at moves to the end, which stops the loop.
    for (std::size_t at = 0; at < keys.public_key.size();) {
        const auto end = keys.public_key.find('\n', at);
        const std::string line = keys.public_key.substr(at, end - at);
        if (line.rfind("-----", 0) != 0) {
            body += line;
        }
        at = end == std::string::npos ? keys.public_key.size() : end + 1;
    }
    EXPECT_EQ(p256_public_key_from_pem(body), point);

    EXPECT_FALSE(p256_public_key_from_pem(keys.private_key));
    EXPECT_FALSE(p256_public_key_from_pem(""));
    EXPECT_FALSE(p256_public_key_from_pem(keys.public_key.substr(0, keys.public_key.size() / 2)));
    EXPECT_FALSE(
        p256_public_key_from_pem("-----BEGIN PUBLIC KEY-----\nTWFu\n-----END PUBLIC KEY-----\n"));
}

TEST(SignatureEncoding, DerSignatureMustBeStrict) {
    const keys_t keys;
    ASSERT_TRUE(p256_signature_from_der(keys.signature));

    // A sequence (30) of 6 bytes holding two integers (02) of one byte each, r = 1 and s = 2. In
    // the result each number fills 32 bytes, most significant first, so the values land in bytes
    // 31 and 63 with zeros before them.
    const std::string r_one_s_two("\x30\x06\x02\x01\x01\x02\x01\x02", 8);
    const auto small = p256_signature_from_der(r_one_s_two);
    ASSERT_TRUE(small);
    EXPECT_EQ((*small)[31], 1);
    EXPECT_EQ((*small)[63], 2);
    EXPECT_EQ((*small)[0], 0);

    // In DER a first byte of 0x80 or more makes an integer negative, hence 0x81 for r. A leading
    // 00 is allowed only to prevent that, so 00 01 is one byte too long.
    const std::string refused[] = {
        std::string(),
        keys.signature + std::string(1, '\0'),                  // trailing byte
        keys.signature.substr(0, keys.signature.size() - 1),    // cut short
        std::string("\x30\x06\x02\x01\x81\x02\x01\x02", 8),     // negative r
        std::string("\x30\x07\x02\x02\x00\x01\x02\x01\x02", 9), // non-minimal r
        std::string("\x31\x06\x02\x01\x01\x02\x01\x02", 8),     // not a sequence
        std::string(64, 'x'),                                   // raw bytes
    };
    for (const auto& der : refused) {
        EXPECT_FALSE(p256_signature_from_der(der)) << der.size() << " bytes";
    }
}

TEST(SignatureVerify, OnlyTheRightKeyOverTheExactBytesVerifies) {
    const keys_t keys;
    // The change below also needs at least one byte to work on.
    ASSERT_FALSE(keys.manifest.empty());
    EXPECT_TRUE(signature_verifies(keys.manifest, keys.signature, keys.public_key));

    std::string tampered = keys.manifest;
    // Flips a single bit in the middle and keeps the length.
    tampered[tampered.size() / 2] ^= 0x01;
    // Each case changes one of the three accepted inputs. The zero signature is well-formed DER,
    // but ECDSA requires r and s to be at least 1.
    const struct {
        const char* what;
        std::string data;
        std::string signature;
        std::string key;
    } refused[] = {
        {"tampered manifest", tampered, keys.signature, keys.public_key},
        {"longer manifest", keys.manifest + "x", keys.signature, keys.public_key},
        {"signed by another key", keys.manifest, keys.other_signature, keys.public_key},
        {"checked with another key", keys.manifest, keys.signature, keys.other_public_key},
        {"no signature", keys.manifest, "", keys.public_key},
        {"no key", keys.manifest, keys.signature, ""},
        {"private key given", keys.manifest, keys.signature, keys.private_key},
        {"zero signature", keys.manifest, std::string("\x30\x06\x02\x01\x00\x02\x01\x00", 8),
         keys.public_key},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(signature_verifies(c.data, c.signature, c.key)) << c.what;
    }
}
