/*
 * Takes the live countdown through its stages on the real popup queue: searching, matched,
 * betting, counting down and closing. The opponent has two halves, a known player set on the match
 * and a join event from the room, and betting starts only when both are there. The rig gathers
 * global events and the popup's own declines in one ordered list, which take() reads and empties,
 * so a test calls it to drop what earlier steps raised. Time moves only through advance(), so the
 * figures in the tests add up along one timeline.
 */
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/vo/LocationData.hpp"
#include "app/views/common/popups/game/BettingCountdownOptions.hpp"
#include "app/views/common/popups/game/CountdownRig.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/display/Image.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/GuiUtil.hpp"

namespace rez::test {
namespace {

using json = nlohmann::json;

// The two amounts go under "attributes", and they are the figures the popup starts and ends with:
// at 500 and 900 the bets begin as "500" and the prize finishes as "900".
std::shared_ptr<LocationData> location(int fee, int prize) {
    const json entry{{"id", 2}, {"type", "multi"}, {"attributes", {{"entrance_fee", fee}, {"prize", prize}}}};
    return std::make_shared<LocationData>(&entry);
}

/// The live countdown as the game shows it: queued on the main popup queue as its requesters queue it, started
/// and given the players by its mediator, at a location of fee 500 and prize 900, the close button offered after
/// 5 s. What it raises on the global dispatcher and its outcomes are written down.
class LiveCountdownRig : public CountdownRig {
protected:
    explicit LiveCountdownRig(const DialogScreen& screen = TABLET_SCREEN) : CountdownRig(screen) {}

    void SetUp() override {
        CountdownRig::SetUp();
        assets.fonts["end-game-font"] = shippedFont("end-game-font", textureScale());
        match.selected = location(500, 900);
        match.mode = MatchManager::MULTI;
        // The fraction matters to the close button test: the button is still hidden at 4.9 s and
        // shown at 5.1 s, so 5.9 has been cut down to 5 rather than rounded up to 6.
        configure(json{{"closeBtnTimer", 5.9}});
        record({AppEvent::START_MATCHING_SOUND, AnimationEvent::BETTING_ANIMATION_COMPLETE, AppEvent::BETTING_COUNTDOWN_CLOSED,
                PlatformEvent::BACK_TO_LOBBY});
        match.setUser(player("Ann Lee", "bot-avatar-1", 12));
        // Delivers the pending bindings, so the user is in place before a test shows its first
        // popup.
        nextFrame();
    }

    /// The game-timer settings of the configuration; none leaves the feature out.
    void configure(const std::optional<json>& timers) {
        // Starts as an explicit array because a default json value is null. With no timers the
        // configuration then still carries an empty list of features.
        json features = json::array();
        if (timers) features.push_back({{"id", "game_timers"}, {"enabled", true}, {"settings", *timers}});
        const json d = {{"uid", "42"}, {"s", "s1"}, {"config", {{"features", features}, {"game_actions", json::array()}}}};
        config.setConfig(ServerReply{std::make_shared<const json>(json{{"d", d}})}, AppConfigManager::Login::Guest);
    }
    /// Queued as the application shell queues it when the table of a live match has loaded.
    BettingLiveCountdownPopup* show(SharedPopupOptions options = nullptr) {
        // The two events are what the queue raises for the outcomes: BETTING_COUNTDOWN_CLOSED
        // after a confirm and BACK_TO_LOBBY after a decline.
        popups.add(&BettingLiveCountdownPopup::CLASS, {}, AppEvent::BETTING_COUNTDOWN_CLOSED, PlatformEvent::BACK_TO_LOBBY, 0,
                   true, std::move(options));
        // Null when nothing is showing or another class is. The raw pointer does not keep the
        // popup alive, so callers must not use it once the popup has been removed.
        auto* popup = dynamic_cast<BettingLiveCountdownPopup*>(popups.popup());
        if (popup != nullptr) {
            // Listens on this one popup, so each show() needs its own listener. The decline is
            // written down at once, ahead of the "back to lobby" that the queue raises after the
            // fade.
            popup->listen(watcher, PlatformEvent::POPUP_DECLINED, [this](const PopupResult& result) {
                raised.push_back(result.matchCancelled.value_or(false) ? "declined, match cancelled" : "declined");
            });
        }
        return popup;
    }
    // The player reaches the popup through a binding, which needs a delivered frame, whereas the
    // join below is an event that is dispatched at once.
    void opponentArrives() {
        match.setOpponent(player("Bob", "bot-avatar-2", 9));
        nextFrame();
    }
    void opponentJoins() { events.dispatch(PlatformEvent::OPPONENT_JOINED_ROOM); }
    void nextFrame() { container.bindings().deliverPending(); }
    std::vector<std::string> take() {
        std::vector<std::string> taken = std::move(raised);
        // A moved-from vector is valid but its contents are unspecified, so it is cleared before
        // the next event is added.
        raised.clear();
        return taken;
    }
};

class BettingLiveCountdownPopupTest : public LiveCountdownRig {};

TEST_F(BettingLiveCountdownPopupTest, TheOpponentIsPresentedOnceKnownAndInTheRoomInEitherOrder) {
    for (const bool avatarFirst : {true, false}) {
        SCOPED_TRACE(avatarFirst ? "avatar first" : "join first");
        BettingLiveCountdownPopup* popup = show();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(take(), std::vector<std::string>{"start_matching_sound"});
        EXPECT_EQ(popup->textKey(), "countdown-search");
        EXPECT_TRUE(popup->isSearching());
        EXPECT_FALSE(popup->isCloseButtonShown());

        if (avatarFirst)
            opponentArrives();
        else
            opponentJoins();
        // Six seconds pass the 5 s close timer. With only a join the button has appeared by now,
        // but with a known opponent it stays hidden.
        advance(6);
        EXPECT_EQ(popup->textKey(), "countdown-search") << "one half is not enough";
        EXPECT_FALSE(popup->isBetting());
        EXPECT_EQ(popup->isCloseButtonShown(), !avatarFirst) << "a known opponent takes the way out away for good";

        if (avatarFirst)
            opponentJoins();
        else
            opponentArrives();
        EXPECT_EQ(popup->textKey(), "countdown-matched");
        EXPECT_TRUE(popup->isBetting());
        EXPECT_FALSE(popup->isCloseButtonShown());
        EXPECT_EQ(popup->opponentUserPic()->avatar()->name(), "Bob");

        // A second avatar or join changes nothing: one betting animation, one completion at 3.5 s.
        opponentJoins();
        opponentArrives();
        advance(3.45);
        EXPECT_TRUE(take().empty());
        advance(0.1);
        EXPECT_EQ(take(), std::vector<std::string>{"betting_animation_complete"});
        EXPECT_EQ(popup->prizeValue()->text(), "900");
        EXPECT_EQ(popup->userBetValue()->text(), "0");
        EXPECT_EQ(popup->opponentBetValue()->text(), "0");
        // Takes the popup off and lets the queue settle, so that the next order starts from a new
        // popup and an empty list.
        popups.removePopup(std::nullopt, {}, 0);
        advance(0.1);
        take();
    }
}

// A partner who already waits fills the room at once, while the popup still waits behind the one before it: the
// popup presents the opponent as it comes, and the betting completes. A seat taken and left again, or taken before
// the last popup went, presents nobody.
TEST_F(BettingLiveCountdownPopupTest, AnOpponentSeatedBeforeThePopupShowsIsPresentedAsItComes) {
    // The join is raised before the popup exists, so the popup cannot have heard it itself. The
    // seat has to be remembered outside it until it comes.
    opponentJoins();
    opponentArrives();
    BettingLiveCountdownPopup* popup = show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textKey(), "countdown-matched");
    EXPECT_TRUE(popup->isBetting());
    advance(3.55);
    EXPECT_EQ(take(), (std::vector<std::string>{"start_matching_sound", "betting_animation_complete"}));
    popups.removePopup(std::nullopt, {}, 0);
    advance(0.1);

    // The opponent is still set on the match from the first round, but no new join has come, so
    // this popup has only one half and keeps searching.
    popup = show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textKey(), "countdown-search") << "the seat of the last room counts no more";
    popups.removePopup(std::nullopt, {}, 0);
    advance(0.1);

    opponentJoins();
    events.dispatch(PlatformEvent::OPPONENT_LEFT_ROOM);
    popup = show();
    ASSERT_NE(popup, nullptr);
    opponentArrives();
    EXPECT_EQ(popup->textKey(), "countdown-search") << "the opponent left before the popup came";
    EXPECT_FALSE(popup->isBetting());
}

TEST_F(BettingLiveCountdownPopupTest, TheFiguresCountFromTheBetsIntoThePrize) {
    BettingLiveCountdownPopup* popup = show();
    opponentArrives();
    opponentJoins();
    EXPECT_EQ(popup->prizeValue()->text(), "");
    EXPECT_EQ(popup->userBetValue()->text(), "500");
    // Checks fall at 1.4 s, 2.25 s and 3.05 s after the match: before the coins move, while both
    // figures are part way, and after they have arrived.
    advance(1.4);
    EXPECT_EQ(popup->prizeValue()->text(), "") << "the coins wait a second after fading in";
    advance(0.85);
    EXPECT_GT(popup->prizeVal(), 0);
    EXPECT_LT(popup->prizeVal(), 900);
    EXPECT_GT(popup->betVal(), 0);
    EXPECT_LT(popup->betVal(), 500);
    EXPECT_EQ(popup->prizeVal(), std::trunc(popup->prizeVal())) << "whole coins only";
    advance(0.8);
    EXPECT_EQ(popup->prizeValue()->text(), "900");
    EXPECT_EQ(popup->userBetValue()->text(), "0");
}

TEST_F(BettingLiveCountdownPopupTest, TheBettingCompletesEvenWhenThePopupGoesFirst) {
    show();
    opponentArrives();
    opponentJoins();
    take();
    advance(1);
    // Removed 1 s into the animation. The next 3 s pass the 3.5 s mark, where the completion is
    // still due, since the match waits for it whether or not the popup is there.
    popups.removePopup(std::nullopt, {}, 0);
    advance(3);
    EXPECT_EQ(take(), std::vector<std::string>{"betting_animation_complete"});
}

TEST_F(BettingLiveCountdownPopupTest, TheCloseButtonAndBackGiveUpOnlyWhileTheButtonIsShown) {
    BettingLiveCountdownPopup* popup = show();
    take();
    advance(4.9);
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_TRUE(take().empty()) << "Back is ignored while the button is hidden";
    EXPECT_FALSE(popup->isCloseButtonShown()) << "closeBtnTimer 5.9 counts as 5 s";
    advance(0.2);
    ASSERT_TRUE(popup->isCloseButtonShown());
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(take(), std::vector<std::string>{"declined, match cancelled"});
    // Half a second covers the fade, after which the queue raises its own event for the decline.
    advance(0.5);
    EXPECT_EQ(take(), std::vector<std::string>{"back to lobby"});

    // The tap gives up the same way.
    popup = show();
    advance(5.1);
    ASSERT_TRUE(popup->isCloseButtonShown());
    tap(*popup->closeButton());
    EXPECT_EQ(take(), (std::vector<std::string>{"start_matching_sound", "declined, match cancelled"}));
}

TEST_F(BettingLiveCountdownPopupTest, AFinishedMatchingBringsTheCloseButtonBackInAnyState) {
    BettingLiveCountdownPopup* popup = show();
    opponentArrives();
    opponentJoins();
    // Two seconds is inside the 3.5 s betting animation, with the button hidden because the
    // opponent is known. The finished matching overrides that, and Back works again with it.
    advance(2);
    EXPECT_FALSE(popup->isCloseButtonShown());
    events.dispatch(PlatformEvent::MATCHING_FINISHED, MatchingFinished{});
    EXPECT_TRUE(popup->isCloseButtonShown()) << "during the betting animation";
    take();
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(take(), std::vector<std::string>{"declined, match cancelled"});
}

TEST_F(BettingLiveCountdownPopupTest, TheServersCountdownConfirmsFourSecondsLater) {
    BettingLiveCountdownPopup* popup = show();
    opponentArrives();
    opponentJoins();
    // Passes the end of the betting at 3.5 s, and take() then drops the search sound and the
    // completion, leaving the list to the countdown.
    advance(3.6);
    take();
    events.dispatch(AppEvent::START_COUNTDOWN);
    // Each number is the wait since the word before, so the words are read at 0, 0.75, 1.5 and
    // 2.25 s. The later steps reach 3.85 s, with nothing raised yet, and 4.35 s, with the confirm
    // in.
    const std::vector<std::pair<double, std::string>> words{
        {0, "countdown-3"}, {0.75, "countdown-2"}, {0.75, "countdown-1"}, {0.75, "countdown-start"}};
    for (const auto& [after, key] : words) {
        advance(after);
        EXPECT_EQ(popup->textKey(), key);
    }
    advance(1.6);
    EXPECT_TRUE(take().empty());
    advance(0.5);
    EXPECT_EQ(take(), std::vector<std::string>{"betting_countdown_closed"}) << "confirmed at 4 s, after its fade";
}

TEST_F(BettingLiveCountdownPopupTest, APlayAgainRequestSkipsTheSearchAsItsValueSays) {
    // The opponent is set before the popup is shown and no join is raised, so a popup that is
    // matched at once can owe it only to the playAgain value.
    match.setOpponent(player("Bob", "bot-avatar-2", 9));
    nextFrame();
    struct Case {
        const char* name;
        BettingCountdownOptions::PlayAgain value;
        bool matchedAtOnce;
    };
    // The text is wrapped in std::string because a bare literal is a pointer, which C++ can
    // convert to bool.
    const std::vector<Case> cases{{"true", true, true}, {"the text true", std::string("true"), true}, {"false", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BettingLiveCountdownPopup* popup = show(std::make_shared<BettingCountdownOptions>(c.value));
        ASSERT_NE(popup, nullptr);
        if (c.matchedAtOnce) {
            EXPECT_TRUE(take().empty()) << "no search sound";
            EXPECT_FALSE(popup->isSearching());
            EXPECT_EQ(popup->textKey(), "countdown-matched");
            EXPECT_TRUE(popup->isBetting());
            EXPECT_EQ(popup->opponentUserPic()->avatar()->name(), "Bob") << "from the match context";
        } else {
            EXPECT_EQ(take(), std::vector<std::string>{"start_matching_sound"});
            EXPECT_TRUE(popup->isSearching());
            EXPECT_FALSE(popup->isBetting());
        }
        // Far beyond the 5 s timer that a popup without options would run, and it holds for the
        // false value too, although that one does search.
        advance(30);
        EXPECT_FALSE(popup->isCloseButtonShown()) << "no timer with any playAgain entry";
        popups.removePopup(std::nullopt, {}, 0);
        advance(0.1);
        take();
    }
}

TEST_F(BettingLiveCountdownPopupTest, WithoutTheSettingTheCloseButtonComesOnTheNextFrame) {
    // The first value is an empty settings object, which keeps the feature enabled without the
    // timer. The second holds nothing, so configure() leaves the feature out.
    for (const std::optional<json>& timers : {std::optional<json>(json::object()), std::optional<json>()}) {
        SCOPED_TRACE(timers ? "no closeBtnTimer" : "no game_timers");
        configure(timers);
        BettingLiveCountdownPopup* popup = show();
        EXPECT_FALSE(popup->isCloseButtonShown());
        advance(0.05);
        EXPECT_TRUE(popup->isCloseButtonShown());
        popups.removePopup(std::nullopt, {}, 0);
        advance(0.1);
    }
}

TEST(BettingLiveCountdownSizing, FiguresShrinkByTheirGroupsOfThree) {
    struct Case {
        int coins;
        double multiplier;
        double betWidth;
    };
    // The widths fit 24 for each digit plus 9.6 for each comma, times the multiplier: "10,000"
    // gives (5 * 24 + 9.6) * 0.7 = 90.72. The multiplier is 0.7 for up to two groups, 0.5 for
    // three and 0.3 for four, so 999,999 is wider than 1,000,000.
    const std::vector<Case> cases{
        {500, 0.7, 50.4}, {10'000, 0.7, 90.72}, {999'999, 0.7, 107.52}, {1'000'000, 0.5, 93.6}, {1'000'000'000, 0.3, 80.64}};
    for (const Case& c : cases) {
        const std::string text = GuiUtil::commaNum(c.coins);
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(BettingLiveCountdownPopup::calculateTextMultiplier(text), c.multiplier);
        EXPECT_NEAR(BettingLiveCountdownPopup::betFieldWidth(text), c.betWidth, 1e-9);
    }
}

/// The pictures of each stage, on a tablet and a phone.
class BettingLiveCountdownPictures : public LiveCountdownRig, public ::testing::WithParamInterface<DialogScreen> {
protected:
    // GetParam() is static in GoogleTest, so it can be called here before the parameter base has
    // been constructed.
    BettingLiveCountdownPictures() : LiveCountdownRig(GetParam()) {}
};

TEST_P(BettingLiveCountdownPictures, SearchingMatchedBettingAndCounting) {
    table();
    BettingLiveCountdownPopup* popup = show();
    ASSERT_NE(popup, nullptr);
    // Each wait picks a stage: 6 s brings out the close button, 0.3 s and then 2.2 s after the
    // match show the text and the moving coins, and 3.7 s is past the betting. The last 0.8 s of
    // the countdown lands on its second word.
    advance(6);
    picture(shot("live-countdown-searching"));
    opponentArrives();
    opponentJoins();
    advance(0.3);
    picture(shot("live-countdown-matched"));
    advance(1.9);
    picture(shot("live-countdown-betting"));
    advance(1.5);
    events.dispatch(AppEvent::START_COUNTDOWN);
    advance(0.8);
    picture(shot("live-countdown-counting"));
}

INSTANTIATE_TEST_SUITE_P(Screens, BettingLiveCountdownPictures, ::testing::Values(TABLET_SCREEN, PHONE_SCREEN), screenName);

}  // namespace
}  // namespace rez::test
