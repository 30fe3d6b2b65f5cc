/*
 * Announces the loss of the game server and checks how the mapped command reacts. lost()
 * dispatches the event, the container builds the command, and its effects are read from recording
 * fakes, from the real popup queue and from the events heard. What happens depends on the reason
 * given, the screen shown, whether the match has ended and which popup is up. The outcomes range
 * from nothing at all, through a lost match or leaving the servers quietly, to a message that
 * leads back to the lobby.
 */
#include "app/commands/GameServerConnectionLostCommand.hpp"

#include <gtest/gtest.h>

#include "app/controllers/ITutorialPopups.hpp"
#include "app/controllers/SupervisionRig.hpp"
#include "app/models/match/MatchModel.hpp"
#include "platform/vo/MatchEndOptions.hpp"

namespace rez::test {
namespace {

/// The live match: whether it plays or has ended, and the leaving of the servers asked of it.
class LostConnectionLiveModel final : public ILiveModel {
public:
    std::shared_ptr<MatchModel> asMatchModel() override { return model; }
    // Records the flag and does nothing else: the list's length tells how often the servers were
    // left, its values whether the location was to be cleared.
    void disconnectFromServers(bool clearLocation) override { leaves.push_back(clearLocation); }
    bool isCardCollectedByUserFirst(int) const override { return true; }
    bool isCardCollectedByUser(int) const override { return false; }
    bool isMatchEnded() const override { return ended; }

    std::shared_ptr<MatchModel> model = std::make_shared<MatchModel>();
    // Ended from the start, so a test about a running match has to set this to false first.
    bool ended = true;
    std::vector<bool> leaves;
};

class CountingTutorials final : public Wireable, public ITutorialPopups {
public:
    void hideAllTutorials() override { ++hides; }
    int hides = 0;
};

/// The command as the component list maps it, on the supervision's rig: the real popup queue and catalogue, the
/// screens, and fakes for the game server, the live match and the tutorials.
class GameServerConnectionLostCommandTest : public SupervisionRig {
protected:
    // The fixture adds its own live match under "LiveModel" in wire(), so the rig's is switched
    // off beforehand.
    GameServerConnectionLostCommandTest() { withLiveMatch = false; }

    void wire() override {
        SupervisionRig::wire();
        container.add<IGameApiService>("GameApiService", gameApi);
        container.add<ILiveModel>("LiveModel", liveMatch);
        container.add("TutorialController", tutorials);
        container.mapCommand<GameServerConnectionLostCommand>(
            PlatformEvent::GAMESERVER_CONNECTION_LOST, std::function<std::unique_ptr<GameServerConnectionLostCommand>()>([] {
                // The command is handed the popup classes it must recognise, so the test's own
                // countdown, sequence and album popups can take those parts.
                return std::make_unique<GameServerConnectionLostCommand>(
                    SupervisedPopups{&COUNTDOWN_POPUP, &SEQUENCE_POPUP, {&ALBUM_POPUP}});
            }));
    }
    void SetUp() override {
        SupervisionRig::SetUp();
        // Both handlers write to one list, which keeps the order in which the two events came.
        events.listen(watch, AppEvent::USER_LOST, [this](const MatchEndData& options) {
            said.emplace_back("user lost");
            lossOptions = options;
        });
        events.listen(watch, PlatformEvent::MATCH_COMPLETED, [this](const MatchCompletion& completion) {
            // The source is added only if there is one, so a bare "match completed" also proves
            // that none was sent.
            said.push_back("match completed" + (completion.source ? " " + *completion.source : std::string()));
        });
    }

    void lost(const std::string& reason) { events.dispatch(PlatformEvent::GAMESERVER_CONNECTION_LOST, ConnectionLoss{reason}); }

    LostConnectionLiveModel liveMatch;
    CountingTutorials tutorials;
    Owner watch;
    std::vector<std::string> said;
    MatchEndData lossOptions;
};

TEST_F(GameServerConnectionLostCommandTest, EachReasonOutsideAMatchLeadsBackToTheLobbyUnderItsTitle) {
    struct Case {
        std::string reason;
        std::optional<std::string> title;  // none: nothing happens
    };
    // Three reasons share one title. "idle" does nothing here because no match is running, and a
    // reason the command does not know is ignored too.
    const std::vector<Case> cases{
        {"unknown", "Connection Lost"},    {"kick", "Configuration error"}, {"ban", "Configuration error"},
        {"manual", "Configuration error"}, {"idle", std::nullopt},          {"solar flare", std::nullopt},
    };
    for (const Case& c : cases) {
        // The fakes live through the whole loop, so each case starts by wiping what the one before
        // left in them.
        gameApi.disconnects.clear();
        liveMatch.leaves.clear();
        tutorials.hides = 0;
        // The lobby popup comes on screen and the album waits behind it at 98, which gives the
        // command one popup to push back and one request to drop.
        request(LOBBY_POPUP, 99);
        request(ALBUM_POPUP, 98);
        lost(c.reason);
        // The popup on screen fades out before the message takes its place.
        advance(0.3);
        if (!c.title) {
            EXPECT_EQ(shown(), &LOBBY_POPUP) << c.reason;
            EXPECT_TRUE(gameApi.disconnects.empty()) << c.reason;
            EXPECT_TRUE(liveMatch.leaves.empty()) << c.reason;
            EXPECT_EQ(tutorials.hides, 0) << c.reason;
            EXPECT_TRUE(said.empty()) << c.reason;
        } else {
            EXPECT_EQ(shown(), &GenericPopup::CLASS) << c.reason << ": in front of the popup on screen";
            EXPECT_EQ(lastOptions(), (nlohmann::json{{"title", *c.title}, {"text", "Redirecting to lobby"}, {"delay", 2}}))
                << c.reason;
            EXPECT_EQ(liveMatch.leaves, std::vector<bool>{false}) << c.reason << ": the location stays";
            EXPECT_EQ(gameApi.disconnects, std::vector<std::string>{"GameServerConnectionLostCommand.redirectToLobby"})
                << c.reason;
            EXPECT_EQ(tutorials.hides, 1) << c.reason;
            EXPECT_EQ(popups.queueLength(), 1U) << c.reason << ": the popup sent back waits, the request at 98 is dropped";

            // Empties the record, so that the next checks see only what is heard from here on.
            heard.take();
            // This is 0.3 + 1.9 = 2.2 s after the loss. The message's delay of 2 s began only once
            // the earlier popup had faded, so it is still up; by 2.6 s it has closed.
            advance(1.9);
            EXPECT_TRUE(heard.take().empty()) << c.reason;
            advance(0.4);
            EXPECT_EQ(heard.take(), std::vector<std::string>{"back to lobby"}) << c.reason << ": 2 s and the fade";
        }
        // The queue goes first, or removing the popup on screen could bring up the one waiting
        // behind it in the next case.
        popups.clearQueue();
        popups.removePopup(std::nullopt, {}, 0);
    }
}

TEST_F(GameServerConnectionLostCommandTest, AnIdlePlayerLosesTheRunningMatchWithARecordOfTheLoss) {
    // Both settings are needed for a match in progress: with the defaults, "idle" has no effect,
    // as the test above shows.
    liveMatch.model->setIsPlaying(true);
    liveMatch.ended = false;
    show(GAME_SCREEN);
    lost("idle");
    // The order counts: the loss with its record goes out before the completion.
    EXPECT_EQ(said, (std::vector<std::string>{"user lost", "match completed"}));
    ASSERT_NE(lossOptions, nullptr) << "the result screens read the record";
    EXPECT_EQ(lossOptions->type, 1);
    EXPECT_EQ(lossOptions->reason, 3);
    EXPECT_FALSE(lossOptions->isWin);
    EXPECT_FALSE(lossOptions->isTie);
    // The award must be there even though it is worth nothing, and it is checked before it is
    // read.
    ASSERT_TRUE(lossOptions->award.has_value());
    EXPECT_EQ(lossOptions->award->coinsTotal(), 0);
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_TRUE(gameApi.disconnects.empty());
    EXPECT_TRUE(liveMatch.leaves.empty());
}

TEST_F(GameServerConnectionLostCommandTest, OnTheTableARunningMatchGoesOnAndAResultIsNotInterrupted) {
    show(GAME_SCREEN);
    // Same screen, running match: the servers are left, but with no message, no tutorial hidden
    // and no way back to the lobby.
    liveMatch.ended = false;
    lost("unknown");
    EXPECT_EQ(liveMatch.leaves, std::vector<bool>{false}) << "the servers are left";
    EXPECT_EQ(popups.popup(), nullptr) << "the match goes on locally";
    EXPECT_TRUE(gameApi.disconnects.empty());
    EXPECT_EQ(tutorials.hides, 0) << "the tutorials stay";

    // After the end, with a result scene or another popup of the match's end up.
    liveMatch.ended = true;
    // Two different classes are tried, as the result need not be a victory scene to be left alone.
    // The tutorials are hidden this time, unlike during play.
    for (const PopupClass* result : {&VICTORY_POPUP, &ALBUM_POPUP}) {
        request(*result);
        tutorials.hides = 0;
        lost("kick");
        EXPECT_EQ(shown(), result) << result->name();
        EXPECT_EQ(popups.queueLength(), 0U) << result->name() << ": nothing queued";
        EXPECT_TRUE(gameApi.disconnects.empty()) << result->name();
        EXPECT_EQ(tutorials.hides, 1) << result->name();
        popups.removePopup(std::nullopt, {}, 0);
    }
}

// A lobby popup on screen would be sent back to wait, as in the first test. With the countdown up,
// it is dropped together with the request behind it.
TEST_F(GameServerConnectionLostCommandTest, TheLiveCountdownGoesWithTheLowerRequests) {
    request(COUNTDOWN_POPUP);
    request(LOBBY_POPUP);
    lost("unknown");
    advance(0.3);
    EXPECT_EQ(shown(), &GenericPopup::CLASS);
    EXPECT_EQ(popups.queueLength(), 0U) << "neither the countdown nor the lobby popup comes back";
    EXPECT_EQ(gameApi.disconnects.size(), 1U);
    heard.take();
    advance(2.3);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"back to lobby"});
    EXPECT_EQ(popups.popup(), nullptr);
}

}  // namespace
}  // namespace rez::test
