/*
 * Runs log text through maskSecrets() and compares the whole result, so the untouched surroundings
 * are checked along with the masked values.
 */
#include <gtest/gtest.h>

#include "platform/utils/common/logging/SecretMask.hpp"

namespace rez {
namespace {

// The key decides, not the value: "token" standing as the value of "name" stays readable, and so
// does what follows it. A bare number such as 12345 becomes *** without gaining quotes, and a key
// with an escaped quote inside it does not match.
TEST(SecretMask, HidesSecretValuesWhereverTheyStand) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"m":"gstl","v":"1.0","s":"a1b2c3","d":{"token":"xyz"}})", R"({"m":"gstl","v":"1.0","s":"***","d":{"token":"***"}})"},
        {R"({"receipt": "eyJvcmRlcklkIjoiMSJ9", "signature":"c2ln", "n": 5})",
         R"({"receipt": "***", "signature":"***", "n": 5})"},
        {R"({"sid": 12345, "uid": 7})", R"({"sid": ***, "uid": 7})"},
        {R"({"m":"sds","d":{"dt":"push-device-token","enabled":true}})", R"({"m":"sds","d":{"dt":"***","enabled":true}})"},
        {R"({"t":"social","gt":"guest-token"})", R"({"t":"social","gt":"***"})"},
        {"GET /api?access_token=abc123&lang=en", "GET /api?access_token=***&lang=en"},
        {"Authorization: SID 0f9e8d", "Authorization: SID ***"},
        {"password=hunter2 user=ann", "password=*** user=ann"},
        {R"({"name":"token","value":"plain"})", R"({"name":"token","value":"plain"})"},
        {R"({"tok\"en":"x"})", R"({"tok\"en":"x"})"},
        {"no secrets here", "no secrets here"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(maskSecrets(input), expected) << input;
}

TEST(SecretMask, SurvivesBrokenText) {
    // A value cut off before its closing quote is still hidden, and the mask supplies the quote. A
    // key with no value after it is left as it was.
    EXPECT_EQ(maskSecrets(R"({"token":"unterminated)"), R"({"token":"***")");
    EXPECT_EQ(maskSecrets(R"({"token")"), R"({"token")");
    EXPECT_EQ(maskSecrets("token="), "token=");
    EXPECT_EQ(maskSecrets(""), "");
}

}  // namespace
}  // namespace rez
