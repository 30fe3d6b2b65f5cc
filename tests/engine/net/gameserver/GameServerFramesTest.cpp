/*
 * Checks the framing of game server messages: a four-byte length, most significant byte first,
 * then that many bytes of a JSON object with a text under "t". Frames from encode are fed to a
 * Reader in pieces, and frames built by withLength stand for input that encode would refuse to
 * produce. A Reader keeps its place between calls to feed and appends each finished frame to the
 * caller's list. After a fault it accepts nothing more.
 */
#include "engine/net/gameserver/GameServerFrames.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rez {
namespace {

using GameServerFrames::Reader;

// The length is written as given and not taken from the body, so a test can claim more than it
// sends. 65537 with the body "{" becomes 00 01 00 01 7B.
std::vector<std::uint8_t> withLength(std::uint32_t length, std::string_view body) {
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                                    static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

TEST(GameServerFrames, FramesSurviveAnySplitOfTheStream) {
    const nlohmann::json first = {{"t", "ext"}, {"cmd", "match.step"}, {"params", {{"num", 3}, {"stuck", true}}}};
    const nlohmann::json second = {{"t", "bye"}, {"reason", "idle"}};
    std::vector<std::uint8_t> stream = *GameServerFrames::encode(first);
    const auto more = *GameServerFrames::encode(second);
    stream.insert(stream.end(), more.begin(), more.end());

    // Both ends of the range count: a cut at 0 or at the full size feeds an empty span, which must
    // be accepted too. The cuts between fall inside a length, inside a body and between the two
    // frames.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        Reader reader;
        std::vector<nlohmann::json> frames;
        ASSERT_TRUE(reader.feed(std::span(stream).first(cut), frames));
        ASSERT_TRUE(reader.feed(std::span(stream).subspan(cut), frames));
        ASSERT_EQ(frames.size(), 2u) << "cut at " << cut;
        EXPECT_EQ(frames[0], first);
        // The JSON library compares 3 and 3.0 as equal, so the comparison above would not notice
        // an integer that became a float.
        EXPECT_EQ(frames[0]["params"]["num"].is_number_integer(), true) << "integers stay integers";
        EXPECT_EQ(frames[1], second);
        EXPECT_FALSE(reader.insideFrame());
    }
}

TEST(GameServerFrames, APeersFaultStopsTheReaderForGood) {
    // Parameters nested about as deep as a frame's bytes allow; as deep as the bound is still read.
    const auto nested = [](std::size_t levels) {
        // The levels are lists inside the frame's own object: 64 of them are still read and 65 are
        // a fault.
        return R"({"t":"ext","cmd":"match.step","params":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
    };
    const std::string deepest = nested(GameServerFrames::MAX_FRAME_DEPTH);
    std::vector<nlohmann::json> read;
    EXPECT_TRUE(Reader().feed(withLength(static_cast<std::uint32_t>(deepest.size()), deepest), read));
    EXPECT_EQ(read.size(), 1u);
    // 30,000 levels make 60,000 brackets, which with the text around them stay under the 65,536
    // bytes a frame may have. So the depth is what gets refused, not the size.
    const std::string deep = nested(30000);
    const std::string oneTooDeep = nested(GameServerFrames::MAX_FRAME_DEPTH + 1);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* fault;
    };
    // The oversized frame brings one byte of its body, so it must be refused by its length alone,
    // without waiting for the rest. The other lengths match their bodies, so the content is at
    // fault there. `fault` is only a part of the expected message.
    const Case cases[] = {
        {"empty", withLength(0, ""), "a frame of 0 bytes"},
        {"oversized", withLength(GameServerFrames::MAX_FRAME_BYTES + 1, "{"), "a frame of 65537 bytes"},
        {"garbage", withLength(5, "\x01\xff zz"), "not JSON"},
        {"a list", withLength(2, "[]"), "no object"},
        {"untyped", withLength(8, "{\"t\": 1}"), "no object with a text"},
        {"nested too deep", withLength(static_cast<std::uint32_t>(deep.size()), deep), "nested deeper than 64 levels"},
        {"one level too deep", withLength(static_cast<std::uint32_t>(oneTooDeep.size()), oneTooDeep), "nested deeper"},
    };
    for (const Case& c : cases) {
        Reader reader;
        std::vector<nlohmann::json> frames;
        EXPECT_FALSE(reader.feed(c.bytes, frames)) << c.what;
        EXPECT_NE(reader.fault().find(c.fault), std::string::npos) << c.what << ": " << reader.fault();
        // This frame would be read by a fresh reader. Once a length or body was wrong, the start
        // of the next frame is no longer known.
        const auto sound = *GameServerFrames::encode({{"t", "logout"}});
        EXPECT_FALSE(reader.feed(sound, frames)) << c.what << ": nothing is read after a fault";
        EXPECT_TRUE(frames.empty()) << c.what;
    }
}

TEST(GameServerFrames, AStreamEndingInsideAFrameIsNamed) {
    const auto bytes = *GameServerFrames::encode({{"t", "login"}, {"user", "user-7"}});
    Reader reader;
    std::vector<nlohmann::json> frames;
    EXPECT_EQ(reader.faultAtEnd(), "");
    // Two of the four length bytes, so the size of the frame is not yet known and the message can
    // only count into the length.
    reader.feed(std::span(bytes).first(2), frames);
    EXPECT_EQ(reader.faultAtEnd(), "the connection ended 2 bytes into a frame's length");
    // Five more bytes complete the length with two and leave three of the body. faultAtEnd only
    // describes the current state, so feeding goes on after it was asked.
    reader.feed(std::span(bytes).subspan(2, 5), frames);
    EXPECT_EQ(reader.faultAtEnd(), "the connection ended 3 bytes into a frame of " + std::to_string(bytes.size() - 4));
}

TEST(GameServerFrames, OnlyTypedObjectsThatFitAreEncoded) {
    EXPECT_FALSE(GameServerFrames::encode(nlohmann::json::array()));
    EXPECT_FALSE(GameServerFrames::encode({{"cmd", "match.offer"}}));
    EXPECT_FALSE(GameServerFrames::encode({{"t", "ext"}, {"pad", std::string(GameServerFrames::MAX_FRAME_BYTES, 'x')}}));
    // Without spaces, the rest of the message takes 20 bytes, {"pad":"","t":"ext"}, so this body
    // is exactly 65,536 bytes, the largest that fits. The line above is 20 bytes over.
    EXPECT_TRUE(GameServerFrames::encode({{"t", "ext"}, {"pad", std::string(GameServerFrames::MAX_FRAME_BYTES - 20, 'x')}}));
}

}  // namespace
}  // namespace rez
