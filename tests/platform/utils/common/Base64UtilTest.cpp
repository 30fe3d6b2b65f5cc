/*
 * Checks Base64Util in both directions, for text and for raw bytes, and that malformed input is
 * refused whole.
 */
#include "platform/utils/common/Base64Util.hpp"

#include <gtest/gtest.h>

namespace rez {
namespace {

TEST(Base64Util, PadsToFourCharactersAndDecodesBackToTheSameTextAndBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"\xc3\xa9t\xc3\xa9", "w6l0w6k="}};
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(Base64Util::encode(text), encoded);
        EXPECT_EQ(Base64Util::decode(encoded), text);
    }
    // The leading zero byte must not end the data early, and the bytes 00 FF FB give "AP/7", which
    // contains the slash of the standard alphabet.
    const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0xFB, 0x0A};
    EXPECT_EQ(Base64Util::encodeByteArray(bytes), "AP/7Cg==");
    EXPECT_EQ(Base64Util::decodeToByteArray("AP/7Cg=="), bytes);
}

// Missing padding, a blank, a trailing line break or a foreign character spoils the whole input;
// no partly decoded result is given.
TEST(Base64Util, BrokenOrUnpaddedInputDecodesToNothing) {
    for (const char* broken : {"YQ", "YQ=", "Y Q==", "YQ==\n", "Y*Q="}) {
        EXPECT_FALSE(Base64Util::decode(broken)) << broken;
        EXPECT_FALSE(Base64Util::decodeToByteArray(broken)) << broken;
    }
}

}  // namespace
}  // namespace rez
