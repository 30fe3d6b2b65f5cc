#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/controllers/BenefitsOfFacebookController.hpp"
#include "app/controllers/DailyBonusController.hpp"
#include "app/controllers/lobbyShownEventController/LobbyShownEventController.hpp"
#include "app/controllers/rateus/MobileRateUsController.hpp"
#include "app/views/common/popups/dailybonus/DailyBonusPopup.hpp"
#include "app/views/common/popups/rateus/RateUsPopup.hpp"
#include "app/views/common/popups/rateus/ThankYouContactUsPopup.hpp"
#include "app/views/common/popups/rateus/ThankYouRateNowPopup.hpp"
#include "app/views/common/popups/socialoffer/BenefirsOfFacebookPopup.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "scenarios/GuestLobbyScenario.hpp"

namespace rez::test {
namespace {

constexpr std::int64_t DAY_MS = 86'400'000;

/// A guest in the lobby, with the chain of lobby-shown actions as the player meets it, and the server's books.
class LobbyShownChainScenario : public GuestLobbyScenario {
protected:
    /// The player comes back on the same device a day later.
    void comeBackNextDay() {
        game.reset();
        server.clock().advance(DAY_MS);
        device->date += DAY_MS;
        game = std::make_unique<GameRun>(server, *device);
        lobby = startAgain(*game);
        ASSERT_NE(lobby, nullptr);
    }

    LobbyShownEventController& chain() { return components().get<LobbyShownEventController>("LobbyShownEventController"); }
    MobileRateUsController& rating() { return components().get<MobileRateUsController>("RateUsController"); }
    std::int64_t booked(const std::string& type) { return server.books().journalCoins(player, type); }

    /// Runs until a popup of class `P` stands still on screen; none when it does not come.
    template <class P>
    P* await(double seconds = 20) {
        if (!game->runUntil([&] { return shown<P>() != nullptr; }, seconds)) return nullptr;
        game->run(0.5);
        return shown<P>();
    }
    bool nothingShown(double seconds = 5) {
        return game->runUntil([&] { return popups().popup() == nullptr && !popups().isLoading(); }, seconds);
    }
    /// The back end allows the rating request and the player has just won: the next lobby asks.
    void permitRatingAfterAWin() {
        server.backend().pushEvent(player, {{"t", "rate_us"}, {"d", nlohmann::json::object()}});
        // Idle, the game polls for server events within 15 s.
        ASSERT_TRUE(game->runUntil([&] { return rating().isNeedShowRateUsPopup(); }, 20));
        events().dispatch(AppEvent::USER_WINS, MatchEndData{});
        events().dispatch(AppEvent::SHOW_LOBBY);
    }
};

// The first lobby of a later day offers the daily bonus, collected once however often it is pressed; a permitted rating
// after a won match asks for stars, pays its prize and leads to the store page; a guest's social-login offer lists
// its benefits. At each of the three screen shapes.
TEST_F(LobbyShownChainScenario, TheDailyBonusTheRatingAndTheSocialOfferAtEachScreenShape) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1024, 768}, {1136, 640}}) {
        SCOPED_TRACE(width);
        startOn(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        game->run(5);
        EXPECT_EQ(shown<DailyBonusPopup>(), nullptr) << "the first day's gift is the welcome bonus";
        comeBackNextDay();

        auto* daily = await<DailyBonusPopup>();
        ASSERT_NE(daily, nullptr) << "the chain reaches the daily bonus";
        EXPECT_EQ(daily->bonusAmount(), server.backend().design().dailyBonusCoins());
        game->picture("daily-bonus-popup-" + size);
        const std::int64_t before = server.books().coins(player);
        ASSERT_TRUE(game->tap(*daily->collectBtn()));
        game->tap(*daily->collectBtn());
        ASSERT_TRUE(nothingShown()) << "the popup closes itself";
        game->run(2);
        EXPECT_EQ(booked("use"), server.backend().design().dailyBonusCoins());
        EXPECT_EQ(server.books().coins(player), before + server.backend().design().dailyBonusCoins());
        EXPECT_TRUE(chain().isAllHandlersDone());

        permitRatingAfterAWin();
        auto* stars = await<RateUsPopup>();
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->description(), "Submit your review and get 200");
        EXPECT_FALSE(stars->submitBtn()->visible());
        game->tapAt(middleOnStage(*stars->starPlaces()[3]));
        EXPECT_EQ(stars->selectedStars(), 4);
        EXPECT_TRUE(stars->fullStars()[3]->visible());
        EXPECT_FALSE(stars->fullStars()[4]->visible());
        game->picture("rate-us-popup-" + size);
        ASSERT_TRUE(game->tap(*stars->submitBtn()));
        auto* thanks = await<ThankYouRateNowPopup>();
        ASSERT_NE(thanks, nullptr) << "a good rating thanks with the store page";
        EXPECT_EQ(thanks->description(), "Can you help out by rating us in the App Store");
        game->picture("rate-us-thank-you-" + size);
        ASSERT_TRUE(game->tap(*thanks->actionBtn()));
        game->tap(*thanks->actionBtn());
        ASSERT_TRUE(nothingShown());
        EXPECT_EQ(game->links().opened, std::vector<std::string>{"http://127.0.0.1:8750/market"});
        game->run(2);
        EXPECT_EQ(booked("rate_us"), 200);
        EXPECT_TRUE(chain().isAllHandlersDone()) << "the thanks let the chain go on to its end";

        components().get<BenefitsOfFacebookController>("BenefitsOfFacebookController").showBenefitsPopup();
        auto* offer = await<BenefirsOfFacebookPopup>();
        ASSERT_NE(offer, nullptr);
        ASSERT_EQ(offer->rows().size(), 3U);
        EXPECT_EQ(offer->rows()[2], "Get 1000 free coins");
        game->picture("social-login-offer-" + size);
        ASSERT_TRUE(game->tap(*offer->closeBtn()));
        ASSERT_TRUE(nothingShown());
        game.reset();
    }
}

// Back closes the daily bonus uncollected; it is offered again at the next lobby, and once collected, again only
// the next day.
TEST_F(LobbyShownChainScenario, TheDailyBonusComesBackUntilCollectedAndAgainTheNextDay) {
    startOn(1280, 720);
    comeBackNextDay();
    ASSERT_NE(await<DailyBonusPopup>(), nullptr);
    game->pressBack();
    ASSERT_TRUE(nothingShown());
    game->run(2);
    EXPECT_EQ(booked("use"), 0);

    events().dispatch(AppEvent::SHOW_LOBBY);
    auto* daily = await<DailyBonusPopup>();
    ASSERT_NE(daily, nullptr) << "offered again at the next lobby";
    ASSERT_TRUE(game->tap(*daily->collectBtn()));
    ASSERT_TRUE(nothingShown());
    events().dispatch(AppEvent::SHOW_LOBBY);
    game->run(5);
    EXPECT_EQ(shown<DailyBonusPopup>(), nullptr) << "taken today";
    EXPECT_EQ(booked("use"), server.backend().design().dailyBonusCoins());

    comeBackNextDay();
    daily = await<DailyBonusPopup>();
    ASSERT_NE(daily, nullptr) << "a new day, a new bonus";
    ASSERT_TRUE(game->tap(*daily->collectBtn()));
    ASSERT_TRUE(nothingShown());
    game->run(2);
    EXPECT_EQ(booked("use"), 2 * server.backend().design().dailyBonusCoins());
}

// Closing the rating popup rates 0, pays nothing and lets the chain go on at once; a poor rating leads to support.
TEST_F(LobbyShownChainScenario, AClosedRatingPaysNothingAndAPoorOneLeadsToSupport) {
    startOn(1280, 720);
    comeBackNextDay();
    auto* daily = await<DailyBonusPopup>();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(game->tap(*daily->collectBtn()));
    ASSERT_TRUE(nothingShown());

    permitRatingAfterAWin();
    auto* stars = await<RateUsPopup>();
    ASSERT_NE(stars, nullptr);
    ASSERT_TRUE(game->tap(*stars->closeBtn()));
    ASSERT_TRUE(nothingShown());
    game->run(2);
    EXPECT_EQ(rating().ratingVal(), 0);
    EXPECT_EQ(booked("rate_us"), 0) << "closed unrated";
    EXPECT_TRUE(chain().isAllHandlersDone());
    EXPECT_EQ(shown<ThankYouRateNowPopup>(), nullptr);

    permitRatingAfterAWin();
    stars = await<RateUsPopup>();
    ASSERT_NE(stars, nullptr);
    game->tapAt(middleOnStage(*stars->starPlaces()[2]));
    ASSERT_TRUE(game->tap(*stars->submitBtn()));
    // Back while the coins fly: the rating still goes, and its thanks follow.
    game->pressBack();
    auto* thanks = await<ThankYouContactUsPopup>();
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(rating().ratingVal(), 3);
    ASSERT_TRUE(game->tap(*thanks->actionBtn()));
    ASSERT_TRUE(nothingShown());
    EXPECT_EQ(game->links().opened, std::vector<std::string>{"http://127.0.0.1:8750/help"});
    game->run(2);
    EXPECT_EQ(booked("rate_us"), 200);
}

}  // namespace
}  // namespace rez::test
