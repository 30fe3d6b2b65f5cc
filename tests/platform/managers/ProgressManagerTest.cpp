#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Base64.hpp"
#include "engine/codec/Deflate.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/PlayerRun.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/support/ScriptedBackEnd.hpp"
#include "platform/vo/AppWallet.hpp"
#include "platform/vo/Stats.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// The records a "sud" envelope carries, unpacked as the back end unpacks them.
json payloadOf(const json& envelope) {
    const auto packed = Base64::decode(envelope.at("d").at("value").get<std::string>());
    const auto bytes = packed ? Deflate::inflate(*packed, 1 << 20) : std::nullopt;
    if (!bytes) return nullptr;
    return json::parse(bytes->begin(), bytes->end());
}

json actionsOf(const json& envelope) { return payloadOf(envelope).at("actions"); }

/// The name the batch travels under.
std::string batchOf(const json& envelope) { return payloadOf(envelope).at("batch").get<std::string>(); }

std::vector<std::string> typesOf(const json& envelope) {
    std::vector<std::string> types;
    for (const json& record : actionsOf(envelope)) types.push_back(record.at("type").get<std::string>());
    return types;
}

class ProgressManagerTest : public test::QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        ServerApiService::setApiUrl(backEnd.url());
        _folder = std::filesystem::temp_directory_path() / ("rez-journal-" + std::to_string(::getpid()) + "-" +
                                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override {
        run.reset();
        std::filesystem::remove_all(_folder);
        QuietLogTest::TearDown();
    }

    /// A new run of the game on the same device: the previous one, if any, has ended.
    void startRun(bool deviceOnline = true) {
        run.reset();
        run = std::make_unique<test::PlayerRun<>>(_clock, ServerApiSettings{"1.0.0", "1.37.335", SIGNING_CONSTANT, TRACKING_KEY},
                                                  _folder / "state.bin", deviceOnline);
        run->start();
    }
    void login() {
        run->api.guestLogin("");
        ASSERT_TRUE(run->pumpUntil([this] { return run->api.sessionID().has_value(); }));
        run->settle();
    }
    std::vector<json> sent() const { return backEnd.received("sud"); }
    std::optional<json> storedState() const {
        EncryptedStore store(_folder / "state.bin");
        store.open();
        return store.read(ProgressManager::USER_STATE_KEY);
    }
    /// The store's file as it is on the disk: sealed afresh on every write, so equal bytes mean no write.
    std::string storedBytes() const {
        std::ifstream file(_folder / "state.bin", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    static constexpr const char* SIGNING_CONSTANT = ":abcdefghij0123456789:";
    static constexpr const char* TRACKING_KEY = "trk0123456789abcd";
    static constexpr std::int32_t TS = 1'798'416'000;

    test::ScriptedBackEnd backEnd;
    std::unique_ptr<test::PlayerRun<>> run;
    Owner caller;

private:
    std::filesystem::path _folder;
};

TEST_F(ProgressManagerTest, RecordsWaitForASessionAndTheNetworkThenGoTogetherInOrder) {
    startRun();
    run->progress.useItem("use_daily_bonus", "daily_bonus", TS);  // connected, but no session yet
    run->network.setConnected(false);
    run->progress.collectItem("egypt-1", TS + 1, "m1", 1);
    run->progress.sendProgress();
    run->settle();
    EXPECT_TRUE(backEnd.received().size() == 1U) << "only the start-up record went out";

    // The login's reply shows the back end answering, and the session is there.
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_EQ(sent().size(), 1U);
    const json actions = actionsOf(sent()[0]);
    EXPECT_EQ(actions, json::parse(R"([
        {"ts": 1798416000, "type": "use", "online": true, "value": {"item": "daily_bonus"}, "matchID": "use_daily_bonus", "locID": 0},
        {"ts": 1798416001, "type": "collect_item", "online": false, "value": {"item": "egypt-1"}, "matchID": "m1", "locID": 1}])"));

    run->network.setConnected(true);  // the device's network comes back, then goes again
    run->network.setConnected(false);
    run->progress.rateUs(3);
    run->progress.sendProgress();
    run->settle();
    EXPECT_EQ(sent().size(), 1U) << "offline, nothing goes";
    run->network.setConnected(true);
    run->settle();
    ASSERT_EQ(sent().size(), 2U);
    EXPECT_EQ(run->progress.unansweredCount(), 0U);

    // Claimed actions wait for the caller's send; a send with nothing waiting makes no call.
    run->progress.claimReward("m2", {{"win_gc2", std::nullopt}, {"deck_cards", 7}}, TS, 1);
    run->settle();
    EXPECT_EQ(sent().size(), 2U);
    run->progress.sendProgress();
    run->progress.sendProgress();
    run->settle();
    ASSERT_EQ(sent().size(), 3U);
    EXPECT_EQ(actionsOf(sent()[2])[1]["value"], json::parse(R"({"action": "deck_cards", "count": 7})"));
}

TEST_F(ProgressManagerTest, BatchWithoutAnAnswerGoesAgainUnchangedAndARefusedOneIsDropped) {
    startRun();
    ASSERT_NO_FATAL_FAILURE(login());
    backEnd.script("sud", {503, "{}"});
    run->progress.buyItem("m1", TS, "joker", 10, "in_game_store", "in_game", "in_game", 1);
    run->settle();
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_FALSE(run->networkManager->isConnected());
    EXPECT_EQ(run->progress.unansweredCount(), 1U);

    // A record made meanwhile waits apart: the kept batch must stay exactly as the back end may have booked it.
    run->progress.useWelcomeBonus(TS + 5);
    run->api.getUserWallet();  // the back end answers again
    run->settle();
    ASSERT_EQ(sent().size(), 3U);
    // The two calls are out together; the back end may see either first.
    const bool resentFirst = sent()[1]["d"]["value"] == sent()[0]["d"]["value"];
    EXPECT_EQ(sent()[resentFirst ? 1 : 2]["d"]["value"], sent()[0]["d"]["value"]);
    EXPECT_EQ(typesOf(sent()[resentFirst ? 2 : 1]), std::vector<std::string>{"use_welcome_bonus"});
    EXPECT_NE(batchOf(sent()[1]), batchOf(sent()[2])) << "each batch has a name of its own";
    EXPECT_EQ(run->progress.unansweredCount(), 0U);

    // A refused batch is final, and its callers hear that there is nothing rather than waiting for ever.
    test::LogRecorder log;
    run->network.setConnected(false);
    std::vector<std::optional<CoinsBounsVO>> bonuses;
    std::vector<ServerReply> videoReplies;
    run->progress.collectCoinsBonus(caller, [&](const std::optional<CoinsBounsVO>& bonus) { bonuses.push_back(bonus); });
    run->progress.collectWatchBonus("video-1", 50, "7", caller, [&](const ServerReply& reply) { videoReplies.push_back(reply); });
    backEnd.script("sud", {400, "{}"});
    run->network.setConnected(true);
    run->settle();
    EXPECT_EQ(run->progress.unansweredCount(), 0U);
    EXPECT_TRUE(log.contains("refused by the back end")) << log.all();
    EXPECT_EQ(bonuses, std::vector<std::optional<CoinsBounsVO>>{std::nullopt});
    ASSERT_EQ(videoReplies.size(), 1U);
    EXPECT_FALSE(videoReplies[0].reply);
    run->network.setConnected(false);
    run->network.setConnected(true);
    run->settle();
    EXPECT_EQ(sent().size(), 4U);
}

TEST_F(ProgressManagerTest, EachCallerHearsTheReplyOfTheCallThatCarriedItsRecord) {
    startRun();
    ASSERT_NO_FATAL_FAILURE(login());
    // The rating's reply is held back until the bonus has been answered: the calls overlap, replies cross.
    backEnd.script("sud", {200, R"({"d": {"rated": true}})", true});
    backEnd.script("sud", {200, R"({"d": [{"time_left": 10800, "items": [{"classId": "coins", "value": 150}]}]})"});
    std::vector<std::optional<CoinsBounsVO>> bonuses;
    std::vector<json> ratingReplies;
    run->progress.rateUs(4, caller, [&](const ServerReply& reply) { ratingReplies.push_back(reply.reply->at("d")); });
    ASSERT_TRUE(run->pumpUntil([&] { return sent().size() == 1U; }));
    run->progress.collectCoinsBonus(caller, [&](const std::optional<CoinsBounsVO>& bonus) { bonuses.push_back(bonus); });
    ASSERT_TRUE(run->pumpUntil([&] { return !bonuses.empty(); }));
    EXPECT_TRUE(ratingReplies.empty());
    backEnd.release();
    run->settle();
    ASSERT_EQ(sent().size(), 2U);
    EXPECT_EQ(bonuses, (std::vector<std::optional<CoinsBounsVO>>{CoinsBounsVO::create(10800, "coins", 150)}));
    EXPECT_EQ(ratingReplies, std::vector<json>{json::parse(R"({"rated": true})")});

    // Records sent together share their reply; a reply without the bonus gives none, with an assertion line.
    run->network.setConnected(false);
    int videoReplies = 0;
    run->progress.collectCoinsBonus(caller, [&](const std::optional<CoinsBounsVO>& bonus) { bonuses.push_back(bonus); });
    run->progress.collectWatchBonus("video-7", 25, "benefit-3", caller, [&](const ServerReply&) { ++videoReplies; });
    backEnd.script("sud", {200, R"({"d": []})"});
    test::LogRecorder log;
    run->network.setConnected(true);
    run->settle();
    ASSERT_EQ(sent().size(), 3U);
    EXPECT_EQ(typesOf(sent()[2]), (std::vector<std::string>{"collect_coins_bonus", "collect_video_bonus"}));
    EXPECT_EQ(actionsOf(sent()[2])[1]["value"],
              json::parse(R"({"transaction_id": "video-7", "bonus": 25, "benefits_id": "benefit-3"})"));
    EXPECT_EQ(videoReplies, 1);
    ASSERT_EQ(bonuses.size(), 2U);
    EXPECT_FALSE(bonuses[1]);
    EXPECT_TRUE(log.contains("Something is wrong  20160523084247. Bad responce for collectCoinsBonus.")) << log.all();
}

TEST_F(ProgressManagerTest, StateSavedInTheBackgroundIsReplayedOnceAtTheNextStart) {
    backEnd.script("gus", {200, R"({"d": {"xp": 120, "lvl": 3, "lvl_limit": 200, "lvl_prev_limit": 100}})"});
    backEnd.script("/user/items", {200, R"({"h": "items-1", "d": {"collection_items": ["egypt-1"], "items": [
        {"id": "location", "qty": 1, "attrs": [], "item": {"classId": "location", "value": 1}},
        {"id": "location", "qty": 1, "attrs": [], "item": {"classId": "location", "value": 8}},
        {"id": "daily_bonus", "qty": 1, "attrs": [{"name": "bonus", "value": 200, "type": "", "dataType": "int"}], "item": {}}]}})"});
    backEnd.script("guw", {200, R"({"d": [{"cur": "coins", "val": 500}]})"});
    backEnd.script("gic", {200, R"({"d": [{"id": "coins", "attributes": [{"name": "image", "value": "coins-pack"}]}]})"});
    startRun();
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_EQ(run->stats.balance(), 500);
    run->network.setConnected(false);
    run->progress.collectItem("egypt-2", TS, "m9", 1);
    run->goBackground(true);

    const std::optional<json> saved = storedState();
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["wallet"], json::parse(R"({"coins": 500})"));
    ASSERT_EQ((*saved)["items"].size(), 2U) << "the daily bonus is never saved";
    EXPECT_EQ((*saved)["items"][0]["id"], "location");

    startRun(false);
    EXPECT_EQ(run->stats.userStats()->xp, 120);
    EXPECT_EQ(run->stats.userStats()->xpLimit, 200);
    EXPECT_EQ(run->stats.balance(), 500);
    ASSERT_EQ(run->stats.userItems().size(), 2U);
    EXPECT_TRUE(run->stats.collectionItems().empty());
    ASSERT_TRUE(run->stats.itemClasses());
    EXPECT_EQ((*run->stats.itemClasses())[0]["id"], "coins");
    EXPECT_EQ(run->progress.unansweredCount(), 1U);
    // The waiting record is on the disk again at once, in case this run ends abruptly; the rest is replayed once.
    const std::optional<json> kept = storedState();
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)["progress"], (*saved)["progress"]);
    EXPECT_FALSE(kept->contains("stats") || kept->contains("wallet") || kept->contains("items"));

    run->network.setConnected(true);
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(actionsOf(sent()[0])[0]["matchID"], "m9");
    EXPECT_EQ(actionsOf(sent()[0])[0]["locID"], 1);
    EXPECT_FALSE(storedState()) << "once answered, nothing is left to restore";

    startRun();
    EXPECT_EQ(run->stats.balance(), 0) << "nothing left to restore";
}

TEST_F(ProgressManagerTest, StoredStateFollowsTheJournalSoThatARestartNeitherRepeatsNorLoses) {
    startRun();
    ASSERT_NO_FATAL_FAILURE(login());
    backEnd.script("sud", {503, "{}"});
    run->progress.collectItem("egypt-1", TS, "m1", 1);
    run->settle();
    run->network.setConnected(false);
    run->progress.collectItem("egypt-2", TS + 1, "m1", 1);
    run->app.events().dispatch(AppEvent::EXITING);  // quit from the foreground
    const std::string keptValue = sent()[0]["d"]["value"];

    // The next run sends the unanswered batch as it was, and the later record apart from it.
    startRun();
    ASSERT_NO_FATAL_FAILURE(login());
    ASSERT_EQ(sent().size(), 3U);
    const std::size_t resent = sent()[1]["d"]["value"] == keptValue ? 1 : 2;
    EXPECT_EQ(sent()[resent]["d"]["value"], keptValue) << "under the same name";
    EXPECT_NE(sent()[resent]["d"]["hash"], sent()[0]["d"]["hash"]) << "signed anew under the new session";
    EXPECT_EQ(actionsOf(sent()[3 - resent]).size(), 1U);
    EXPECT_EQ(actionsOf(sent()[3 - resent])[0]["value"]["item"], "egypt-2");

    // Once written, the stored state follows each answer: a run that ends without another save repeats nothing.
    // It is written only when the unanswered records change: sending them, or a reply that keeps them, writes nothing.
    run->network.setConnected(false);
    run->progress.rateUs(5);
    run->progress.saveUserState();
    ASSERT_EQ((*storedState())["progress"].size(), 1U);
    const std::string written = storedBytes();
    backEnd.script("sud", {503, "{}"});
    run->network.setConnected(true);
    run->settle();
    ASSERT_EQ(sent().size(), 4U);
    EXPECT_EQ(run->progress.unansweredCount(), 1U);
    EXPECT_EQ(storedBytes(), written);
    run->api.getUserWallet();  // the back end answers again, and the kept batch goes
    run->settle();
    ASSERT_EQ(sent().size(), 5U);
    EXPECT_EQ(batchOf(sent()[4]), batchOf(sent()[3]));
    EXPECT_TRUE((*storedState())["progress"].empty());
    startRun();
    ASSERT_NO_FATAL_FAILURE(login());
    EXPECT_EQ(sent().size(), 5U);
}

}  // namespace
}  // namespace rez
