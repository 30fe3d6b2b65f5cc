/*
 * Exercises the Base64, digest, signed token and deflate helpers, each through static calls on
 * in-memory data. Published vectors pin the exact output where a standard defines it, and round
 * trips cover the rest. The refusal cases matter as much as the successes: decoding, verifying and
 * inflating report bad input through a result that tests false. Tokens are a body and a signature
 * joined by a dot, which lets the tests cut and recombine them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/codec/Base64.hpp"
#include "engine/codec/Deflate.hpp"
#include "engine/codec/Digest.hpp"
#include "engine/codec/SignedToken.hpp"
#include "support/LogCapture.hpp"

namespace rez {
namespace {

// Copies the characters without adding a terminating zero.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesKnownVectorsAndDecodesThemBack) {
    struct Case {
        std::string_view plain;
        std::string_view encoded;
    };
    // The RFC's own vectors cover every padding case.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::encode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(Base64::decodeText(c.encoded), std::string(c.plain)) << c.encoded;
    }
    // A zero byte and bytes above 0x7F show that the data is not treated as text. Five bytes leave
    // two in the last group, hence the single padding sign.
    const std::vector<std::uint8_t> binary = {0x00, 0xFF, 0xFB, 0xEF, 0x80};
    EXPECT_EQ(Base64::encode(binary), "AP/774A=");
    EXPECT_EQ(Base64::decode("AP/774A="), binary);
}

TEST(Base64, RefusesAnythingButUnbrokenPaddedText) {
    // Covers missing or short padding, line breaks and spaces, the URL alphabet's - and _, a lone
    // character before padding, and padding that is not at the end.
    for (std::string_view bad : {"Zg", "Zg=", "Zm9v\nYmFy", "Zm9-", "Zm9_", "Z===", "Zg==Zg==", "=Zg=", "Zm 9v", "Zg=a"}) {
        EXPECT_FALSE(Base64::decode(bad)) << bad;
    }
}

TEST(Digest, Md5GivesLowercaseHex) {
    EXPECT_EQ(Digest::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Digest::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(Digest, HmacSha256MatchesTheStandardVectors) {
    EXPECT_EQ(Digest::hmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A 131-byte key is longer than SHA-256's 64-byte block, so HMAC has to hash the key first.
    EXPECT_EQ(Digest::hmacSha256Hex(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_TRUE(Digest::sameText("abc", "abc"));
    // One pair differs in the last character, the other is a prefix with a different length.
    EXPECT_FALSE(Digest::sameText("abc", "abd"));
    EXPECT_FALSE(Digest::sameText("abc", "abcd"));
}

TEST(SignedToken, GivesBackItsClaimsOnlyUnderItsOwnSecret) {
    // The exp value does not fit 32 bits, so the round trip also shows that large integers
    // survive.
    const nlohmann::json claims = {{"sub", "1234"}, {"exp", 1'800'000'000'000}};
    const std::string token = SignedToken::sign(claims, "secret");
    EXPECT_EQ(SignedToken::verify(token, "secret"), claims);

    const std::size_t dot = token.find('.');
    const std::string otherBody = SignedToken::sign({{"sub", "9999"}}, "secret");
    // Apart from the empty text, these are built from properly signed tokens, so each isolates one
    // reason for refusal. The swapped case takes the body before one token's dot and adds the
    // other's dot and signature. The array case carries a matching signature and is refused for
    // its shape alone.
    const std::pair<const char*, std::string> refused[] = {
        {"another secret", SignedToken::sign(claims, "other")},
        {"claims swapped under the signature", otherBody.substr(0, otherBody.find('.')) + token.substr(dot)},
        {"signature cut short", token.substr(0, token.size() - 1)},
        {"no signature", token.substr(0, dot)},
        {"signed claims that are no record", SignedToken::sign(nlohmann::json::array({1, 2}), "secret")},
        {"empty", ""},
    };
    for (const auto& [name, forged] : refused) EXPECT_FALSE(SignedToken::verify(forged, "secret")) << name;
    EXPECT_FALSE(SignedToken::verify(SignedToken::sign(claims, ""), "")) << "no secret accepts nothing";
}

TEST(Deflate, RoundTripsAndWritesRawStreams) {
    std::string text;
    // Thirteen card names in rotation give the repetition that the size check below relies on.
    for (int i = 0; i < 2000; ++i) text += "card " + std::to_string(i % 13) + ";";
    const auto packed = Deflate::compress(bytesOf(text));
    ASSERT_FALSE(packed.empty());
    EXPECT_LT(packed.size(), text.size() / 4);
    // A zlib wrapper would start with 0x78; a raw stream has no header at all.
    EXPECT_NE(packed[0], 0x78);
    EXPECT_EQ(Deflate::inflate(packed, text.size()), bytesOf(text));
    // Empty input must come back as a present but empty result, which is different from a refusal.
    EXPECT_EQ(Deflate::inflate(Deflate::compress({}), 0), std::vector<std::uint8_t>{});
}

TEST(Deflate, KnownRawStreamInflates) {
    // "hello" as a raw deflate stream with fixed Huffman codes.
    const std::vector<std::uint8_t> hello = {0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x07, 0x00};
    // The bound is an upper limit and not the expected size: 5 bytes come out under a limit of
    // 100.
    EXPECT_EQ(Deflate::inflate(hello, 100), bytesOf("hello"));
}

TEST(Deflate, RefusesDamagedTruncatedAndOversizedStreams) {
    test::LogCapture log;
    const std::string text(100000, 'a');
    const auto packed = Deflate::compress(bytesOf(text));
    EXPECT_FALSE(Deflate::inflate(packed, text.size() - 1)) << "one byte over the bound";
    EXPECT_TRUE(Deflate::inflate(packed, text.size()));
    auto truncated = packed;
    // The remaining half begins correctly, so the refusal has to come from the missing end.
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(Deflate::inflate(truncated, text.size()));
    const std::vector<std::uint8_t> garbage = {0xff, 0xff, 0xff, 0xff};
    EXPECT_FALSE(Deflate::inflate(garbage, 1000));
}

}  // namespace
}  // namespace rez
