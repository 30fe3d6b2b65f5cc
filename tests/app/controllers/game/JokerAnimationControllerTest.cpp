/*
 * Drives a joker hint controller with dispatched events and hand-advanced frame time, and checks
 * when it announces a pulse. Fakes stand in for the settings, the match mode and the wallet, while
 * the store models are the real ones, filled from a reply in the set-up. A test sets the fakes,
 * calls start(), then mixes wait() with play() or win(). The cycles of every pulse heard collect
 * in `pulses`, and the wallet's `checks` show what price was asked.
 */
#include "app/controllers/game/JokerAnimationController.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/models/StoresModel.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/managers/common/IFeatureSettings.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/StoresManager.hpp"
#include "platform/support/ApiServiceFixture.hpp"

namespace rez::test {
namespace {

using nlohmann::json;

class Features final : public Wireable, public IFeatureSettings {
public:
    const json* enabledFeatureSettings(std::string_view featureId) const override {
        // Points into the optional, so the answer follows whatever a test last assigned to
        // `general`; while that is empty the answer is null, the "no setting" case.
        return featureId == "general" && general ? &*general : nullptr;
    }
    std::optional<json> general;
};

class Mode final : public Wireable, public IMatchContext, public IGameMode {
public:
    std::shared_ptr<LocationData> location() const override { return nullptr; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return "m-3"; }
    int userLevel() const override { return 1; }
    void selectPracticeLocation() override {}
    const std::optional<std::string>& userId() const override { return _userId; }
    const std::optional<std::string>& matchingId() const override { return _matchingId; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _avatar; }
    const std::string& gameMode() const override { return mode; }
    // Public so that a test can switch modes between two starts; gameMode() hands out a reference
    // to this very string.
    std::string mode = "multi";

private:
    std::optional<std::string> _matchingId;
    std::optional<std::string> _userId;
    std::shared_ptr<UserAvatar> _avatar = std::make_shared<UserAvatar>();
};

/// Holds `coins` and counts the checks asked of it.
class Wallet final : public Wireable, public IAffordability {
public:
    bool isAbleToBuy(std::string_view currency, std::int32_t price) override {
        // Recorded before the answer is known, so refused checks count as well.
        checks.push_back(std::string(currency) + " " + std::to_string(price));
        return price <= coins;
    }
    std::int32_t coins = 100;
    std::vector<std::string> checks;
};

class JokerAnimationControllerTest : public ApiServiceFixture {
protected:
    void addComponents(WiringContainer& container) override {
        container.add("ConfigManager", features);
        container.add("MatchManager", mode);
        container.add("StatsModel", wallet);
        container.add("StoresManager", catalogue);
        container.add("StoresModel", stores);
        container.add("JokerAnimationController", controller);
        // Keeps just the cycle count of a pulse, so the size of `pulses` is the number of hints
        // and its values are their lengths.
        events.listen(heard, AppEvent::ANIMATE_JOKER, [this](const JokerPulse& pulse) { pulses.push_back(pulse.cycles); });
    }
    void SetUp() override {
        ApiServiceFixture::SetUp();
        // The in-match store, its joker at 10.7 coins.
        const auto product = [](const char* id, const char* classId, double price) {
            return json{{"id", id},
                        {"items", {{{"classId", classId}, {"value", 1}}}},
                        {"price", {{"value", price}, {"currency", {{"code", "coins"}}}}},
                        {"attributes", json::object()}};
        };
        // The coin pack is there to be passed over: a check that took its price instead of the
        // joker's would not read "coins 10".
        const json stores = {
            {{"id", "c"}, {"attributes", {{"type", "coins_store"}}}, {"products", {product("pack", "coins", 4.99)}}},
            {{"id", "g"}, {"attributes", {{"type", "in_game_store"}}}, {"products", {product("j", "joker", 10.7)}}}};
        events.dispatch(PlatformEvent::USER_STORES_LOADED,
                        ServerReply{std::make_shared<const json>(json{{"h", "h"}, {"d", {{"stores", stores}}}})});
        // Frames pass between the reply and the test body, so work put off to the next frame is
        // done before the first start().
        nextFrame();
        nextFrame();
    }
    void start() { events.dispatch(AppEvent::FINISH_COUNTDOWN); }
    void play() { events.dispatch(AppEvent::TOUCHABLE_CARDS_ARE_AVAILABLE, TouchableCards{}); }
    void win() { events.dispatch(AppEvent::USER_WINS, MatchEndData{}); }
    void wait(double seconds) {
        // A quarter of a second is exact in binary, so 19 steps make exactly 4.75 s. The small
        // tolerance guards against an extra step; a time that is no multiple of 0.25 is rounded
        // up, so wait(0.3) would run 0.5 s.
        for (double done = 0; done < seconds - 1e-9; done += 0.25) frames.advanceTime(0.25);
    }

    Features features;
    Mode mode;
    Wallet wallet;
    StoresManager catalogue;
    StoresModel stores;
    // Declared after the parts it is wired to, and so destroyed before them.
    JokerAnimationController controller;
    Owner heard;
    std::vector<int> pulses;
};

TEST_F(JokerAnimationControllerTest, AnIdlePlayerWhoCanPayIsRemindedEveryIdleTime) {
    // An empty object is enough to switch the hint on; the numbers then come from the defaults.
    features.general = json{{"joker_animation", json::object()}};
    start();
    wait(4.75);
    EXPECT_TRUE(pulses.empty());
    wait(0.25);
    EXPECT_EQ(pulses, (std::vector<int>{2})) << "the defaults: 5 s, two cycles";
    // One entry after 5 s of frames: the wallet is asked when the hint falls due, not on each
    // frame, and the price of 10.7 is cut to 10.
    EXPECT_EQ(wallet.checks, (std::vector<std::string>{"coins 10"})) << "whole coins";
    wait(5);
    EXPECT_EQ(pulses.size(), 2U) << "again while the player stays idle";

    // A player who keeps playing never sees it.
    for (int i = 0; i < 6; ++i) {
        // Each pause stays under the 5 s limit, but two together exceed it. If either the play or
        // the undo failed to restart the wait, a pulse would come in the next round.
        wait(4);
        if (i % 2 == 0) {
            play();
        } else {
            events.dispatch(AppEvent::USE_UNDO);
        }
    }
    EXPECT_EQ(pulses.size(), 2U);

    win();
    wait(10);
    EXPECT_EQ(pulses.size(), 2U) << "the match is over";
}

TEST_F(JokerAnimationControllerTest, TheConfigurationSetsTheIdleTimeAndTheCyclesInWholeNumbers) {
    // 7.9 is cut to 7, not rounded to 8: nothing by 6.75 s, and a pulse at 7 s.
    features.general = json{{"joker_animation", {{"idle_duration", 7.9}, {"pulse_amount", 3}}}};
    start();
    wait(6.75);
    EXPECT_TRUE(pulses.empty());
    wait(0.25);
    EXPECT_EQ(pulses, (std::vector<int>{3}));
    EXPECT_EQ(controller.idleSeconds(), 7);
    events.dispatch(AppEvent::USER_LOST, MatchEndData{});

    // A later configuration without the keys keeps the values given last.
    features.general = json{{"joker_animation", json::object()}};
    start();
    wait(7);
    // Falling back on the defaults would give {3, 2} here, with the second pulse already at 5 s.
    EXPECT_EQ(pulses, (std::vector<int>{3, 3}));
}

TEST_F(JokerAnimationControllerTest, NoHintWithoutTheSettingOutsideLiveMatchesOrWithoutTheCoins) {
    // Two kinds of absence are tried: no settings object, then one without the joker key.
    start();
    wait(10);
    features.general = json{{"other", 1}};
    start();
    wait(10);
    EXPECT_TRUE(pulses.empty()) << "no setting";
    win();

    features.general = json{{"joker_animation", json::object()}};
    for (const char* other : {"single", "tutorial", "tournament"}) {
        mode.mode = other;
        start();
        wait(3);
        // A play in mid-match must not start the wait in these modes either.
        play();
        wait(10);
        win();
    }
    EXPECT_TRUE(pulses.empty()) << "live one-against-one matches only";

    // A live match left without an end watches no longer once a practice match starts.
    mode.mode = "multi";
    start();
    mode.mode = "single";
    start();
    // A play restarts the wait in a watched match, so this would bring a pulse if the first match
    // were still watched.
    play();
    wait(10);
    EXPECT_TRUE(pulses.empty()) << "the live match before had no end";
    EXPECT_FALSE(controller.watching());

    mode.mode = "multi";
    // One coin short of the whole price of 10.
    wallet.coins = 9;
    start();
    // Long enough for two idle periods of 5 s, so a controller that kept asking would leave two
    // checks.
    wait(11);
    EXPECT_TRUE(pulses.empty()) << "cannot pay";
    // The count covers the whole test, so the earlier matches without the setting or in other
    // modes never reached the wallet.
    EXPECT_EQ(wallet.checks.size(), 1U) << "not asked again until the player acts";
    wallet.coins = 50;
    play();
    wait(5);
    EXPECT_EQ(pulses.size(), 1U) << "the next play starts the wait again";
}

}  // namespace
}  // namespace rez::test
