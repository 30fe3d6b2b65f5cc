/*
 * Checks the bot style read from JSON in two directions. The shipped file must load with timings
 * that fit the game server's least ready wait, and copies with one value changed must be refused.
 * The shared helper parses the shipped file, so a refusal comes from the change rather than from a
 * hand-written document.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

#include "devserver/BackendFixture.hpp"
#include "devserver/BotStyle.hpp"
#include "devserver/GameServer.hpp"

namespace rez::test {
namespace {

nlohmann::json shippedStyle() {
    std::ifstream stream(designFolder() / "bot_style.json");
    return nlohmann::json::parse(stream);
}

TEST(BotStyleTest, TheDesignsStyleKeepsTheCountdownOnTime) {
    const devserver::BotStyle style = devserver::BotStyle::load(designFolder() / "bot_style.json");
    // A bot that got ready later than the server's least wait would hold up the countdown the game is timing.
    EXPECT_LE(style.ready.maxMs, devserver::GameServer::READY_MIN_MS);
    EXPECT_LT(style.streakThink.maxMs, style.think.maxMs);
    EXPECT_TRUE(style.moves.empty());
    EXPECT_FALSE(style.resignAfterSteps);
    EXPECT_EQ(style.rematch, devserver::BotStyle::Rematch::Chance) << "a played bot lets its chance decide";
}

TEST(BotStyleTest, RefusesAStyleThatCannotBePlayedBy) {
    const std::vector<std::pair<const char*, nlohmann::json>> faults = {
        {"/think/max_ms", 10},           {"/ready/min_ms", -1}, {"/worse_play_chance", 1.5},
        {"/rematch_chance", "often"},    {"/moves", "all"},     {"/resign_after_steps", -1},
        {"/resign_after_steps", "soon"}, {"/rematch", "maybe"}, {"/rematch", 1},
    };
    for (const auto& [pointer, value] : faults) {
        // Parsed anew for each row, so one bad value cannot hide behind the one before it.
        nlohmann::json document = shippedStyle();
        document[nlohmann::json::json_pointer(pointer)] = value;
        // The JSON library's own exceptions do not derive from std::runtime_error, so a type error
        // that escaped read() unconverted would fail here.
        EXPECT_THROW(devserver::BotStyle::read(document), std::runtime_error) << pointer;
    }
    // A way it knows is taken.
    nlohmann::json leaving = shippedStyle();
    leaving["rematch"] = "leave";
    EXPECT_EQ(devserver::BotStyle::read(leaving).rematch, devserver::BotStyle::Rematch::Leave);
    // A missing key counts as a fault too, not as a default.
    nlohmann::json missing = shippedStyle();
    missing.erase("long_pause");
    EXPECT_THROW(devserver::BotStyle::read(missing), std::runtime_error);
    EXPECT_THROW(devserver::BotStyle::load(designFolder() / "no_such_style.json"), std::runtime_error);
}

}  // namespace
}  // namespace rez::test
