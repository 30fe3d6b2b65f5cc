#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/animations/StreamAnimation.hpp"
#include "app/controllers/CollectionController.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/CollectionItem.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/collections/CollectionIconSmall.hpp"
#include "app/views/common/collections/CollectionPage.hpp"
#include "app/views/common/collections/CollectionRewardIcon.hpp"
#include "app/views/common/collections/CollectionStarIcon.hpp"
#include "app/views/common/collections/CollectionStarsHolder.hpp"
#include "app/views/common/popups/collections/CollectionPopup.hpp"
#include "app/views/common/popups/collections/CollectionPopupOptions.hpp"
#include "app/views/common/popups/collections/CollectionRewardPopup.hpp"
#include "app/views/common/rewards/RewardForCollectionItem.hpp"
#include "app/views/lobby/CollectionButton.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Image.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/TokenEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/UpdatableTextField.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/vo/Stats.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {
namespace {

/// The album and the reward popup in the wired game, against the development server's design (five
/// one-against-one locations at positions 1 to 5, six items each, opened at levels 1, 4, 7, 11 and 16). An item is
/// won as a match would win it: the location is selected, the match starts and a streak reaches its length; the
/// popups are then queued as the game screen queues them behind its result scene.
class CollectionAlbumScenario : public ::testing::Test {
protected:
    CollectionAlbumScenario() {
        device.width = 1280;
        device.height = 720;
    }

    void TearDown() override {
        // The streams are kept by the process, not by the game: each one is let land before its game ends.
        if (game) {
            EXPECT_TRUE(game->runUntil([] { return StreamAnimation::running() == 0; }, 5));
        }
    }

    /// A new guest in the lobby; above level 1 the guest is given the experience and starts the game again.
    void enterLobby(int level = 1) {
        game = std::make_unique<GameRun>(server, device);
        lobby = logInAsNewGuest(*game);
        ASSERT_NE(lobby, nullptr);
        if (level <= 1) return;
        devserver::Books::Player record = server.books().player(playerOf(*game));
        record.xp = server.backend().design().level(level)->xpFrom;
        server.books().savePlayer(record);
        game.reset();
        game = std::make_unique<GameRun>(server, device);
        lobby = startAgain(*game);
        ASSERT_NE(lobby, nullptr);
    }

    WiringContainer& components() { return game->root().container(); }
    MobilePopupManager& popups() { return components().get<MobilePopupManager>("PopupManager"); }
    CollectionController& collections() { return components().get<CollectionController>("CollectionController"); }
    UserStatsModel& stats() { return components().get<UserStatsModel>("StatsModel"); }
    const AbstractPopupProvider& catalogue() { return components().get<AbstractPopupProvider>("PopupProvider"); }
    EventDispatcher& events() { return game->root().events(); }

    template <class P>
    P* shown() {
        IPopup* popup = popups().popup();
        return popup == nullptr ? nullptr : dynamic_cast<P*>(&popup->view());
    }
    template <class P>
    P* awaitShown() {
        EXPECT_TRUE(game->runUntil([&] { return shown<P>() != nullptr; }, 10));
        return shown<P>();
    }

    std::shared_ptr<LocationData> locationOf(int id) {
        for (const auto& location : *components().get<LocationsController>("LocationsController").locations()) {
            if (location->id() == id) return location;
        }
        return nullptr;
    }

    /// Gives a location another collection, as a configuration would, and lets the controller count it.
    void replaceCollection(int locationId, const nlohmann::json& items) {
        auto location = locationOf(locationId);
        ASSERT_NE(location, nullptr);
        std::vector<std::shared_ptr<CollectionItem>> made;
        for (const auto& item : items) made.push_back(std::make_shared<CollectionItem>(item, location->token()));
        location->updateCollection(std::move(made));
        auto& locations = components().get<LocationsController>("LocationsController");
        components().get<BindingRegistry>().announce(&locations, &LocationsController::locations);
        game->run(0.1);
    }

    /// A match at the location that wins its next item: the wallet and the stats are frozen as a live match
    /// freezes them, and the streak announcement that reaches the location's streak length wins the item.
    void winItemAt(int locationId) {
        auto& match = components().get<MatchManager>("MatchManager");
        match.selectLocationById(locationId);
        game->run(0.1);
        events().dispatch(AppEvent::MATCH_READY);
        stats().startMatch();
        stats().enabledSynchWithServer(false);
        const int length = locationOf(locationId)->streakLength();
        ASSERT_TRUE(collections().checkIfStreakUnlocksItem(length));
        events().dispatch(AppEvent::STREAK_NUM_UPDATE, StreakUpdate{length, std::nullopt});
        ASSERT_NE(collections().rewardItem(), nullptr);
        // The won item is counted one frame later; the album keeps the copy taken at the match's start.
        game->run(0.1);
    }

    /// The album as the game screen queues it after a match, with the collection atlases the game screen loads.
    CollectionPopup* queueAlbumAfterMatch() {
        std::vector<std::string> tokens{"end-game-sequence"};
        for (const auto& token : collections().tokensForLocation()) tokens.push_back(token);
        popups().add(&catalogue().collectionPopup(), tokens, std::nullopt, std::nullopt, 4, true,
                     std::make_shared<PopupOptions>());
        return awaitShown<CollectionPopup>();
    }
    CollectionRewardPopup* queueRewardPopup() {
        popups().add(&catalogue().collectionRewardPopup(), {"end-game-sequence"}, std::nullopt, std::nullopt, 3);
        return awaitShown<CollectionRewardPopup>();
    }
    /// An album queued as the lobby's button queues it, with chosen options.
    CollectionPopup* queueLobbyAlbum(std::shared_ptr<CollectionPopupOptions> options) {
        popups().add(&catalogue().collectionPopup(),
                     std::vector<std::string>(TokenEnum::COLLECTIONS_ASSETS_SET.begin(), TokenEnum::COLLECTIONS_ASSETS_SET.end()),
                     std::nullopt, AppEvent::COLLECTION_POPUP_CLOSED, 0, true, std::move(options));
        return awaitShown<CollectionPopup>();
    }
    void closeShown() {
        if (IPopup* popup = popups().popup()) popup->view().dispatchEvent(PlatformEvent::POPUP_DECLINED, PopupResult{});
        ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr && !popups().isLoading(); }, 5));
    }

    /// The records of one kind the server has received from the game.
    std::vector<nlohmann::json> tracked(const std::string& subType) {
        std::lock_guard<std::mutex> hold(server.backend().mutex());
        std::vector<nlohmann::json> found;
        for (const auto& record : server.backend().trackedRecords()) {
            if (record.value("st", "") == subType) found.push_back(record);
        }
        return found;
    }

    static std::size_t continueButtons(const Container& popup) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < popup.numChildren(); ++i) {
            if (dynamic_cast<const Scale3ZoneButton*>(popup.childAt(i)) != nullptr) ++count;
        }
        return count;
    }

    /// A point of the screen away from every button: a tap the popups take as "hurry".
    static constexpr Point ASIDE{40, 680};

    DevServer server;
    Device device;
    std::unique_ptr<GameRun> game;
    std::shared_ptr<LobbyOneVsOneScreenView> lobby;
    Owner watcher;
};

// The lobby's collection button opens the album at the centred location's page; the arrows page it, each scroll
// taking half a second, and show only where there is a page to go to. The opening is reported to the server. Back
// and the close button both close it, and "collection popup closed" gives the button back.
TEST_F(CollectionAlbumScenario, TheLobbyAlbumOpensAtTheCentredLocationAndIsPagedByItsArrows) {
    ASSERT_NO_FATAL_FAILURE(enterLobby(7));
    auto greek = locationOf(2);
    ASSERT_NE(greek, nullptr);
    ASSERT_FALSE(greek->locked());
    lobby->setLocation(*greek, false);
    game->run(1);
    ASSERT_EQ(lobby->location()->id(), 2);

    for (const bool viaBack : {true, false}) {
        ASSERT_TRUE(lobby->collectionsBtn()->enabled());
        ASSERT_TRUE(game->tap(*lobby->collectionsBtn()));
        EXPECT_FALSE(lobby->collectionsBtn()->enabled()) << "one press, one album";
        CollectionPopup* album = awaitShown<CollectionPopup>();
        ASSERT_NE(album, nullptr);
        EXPECT_EQ(album->pageCount(), 3u) << "the three open one-against-one locations";
        EXPECT_EQ(album->pageIndex(), 1u);
        EXPECT_TRUE(album->scrollLeft()->visible());
        EXPECT_TRUE(album->scrollRight()->visible());
        ASSERT_NE(album->closeBtn(), nullptr);
        EXPECT_EQ(album->continueBtn(), nullptr);
        ASSERT_NE(album->page(1), nullptr);
        EXPECT_EQ(album->page(1)->location()->id(), 2);
        EXPECT_EQ(album->page(1)->slotCount(), 6u);
        if (viaBack) {
            game->run(1);
            game->picture("collection-album-lobby");

            ASSERT_TRUE(game->tap(*album->scrollRight()));
            game->run(0.6);
            EXPECT_EQ(album->pageIndex(), 2u);
            EXPECT_FALSE(album->scrollRight()->visible()) << "the last page";
            EXPECT_TRUE(album->list()->touchable());
            ASSERT_TRUE(game->tap(*album->scrollLeft()));
            game->run(0.6);
            ASSERT_TRUE(game->tap(*album->scrollLeft()));
            game->run(0.6);
            EXPECT_EQ(album->pageIndex(), 0u);
            EXPECT_FALSE(album->scrollLeft()->visible()) << "the first page";
            EXPECT_TRUE(album->scrollRight()->visible());
            game->pressBack();
        } else {
            ASSERT_TRUE(game->tap(*album->closeBtn()));
        }
        ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 2));
        game->run(0.1);
        EXPECT_TRUE(lobby->collectionsBtn()->enabled()) << (viaBack ? "Back" : "close");
    }

    ASSERT_TRUE(game->runUntil([&] { return tracked("collection_opened").size() == 2; }, 5));
    for (const auto& record : tracked("collection_opened")) {
        EXPECT_EQ(record.value("t", ""), "general");
        EXPECT_EQ(record.at("p").value("collection_open_source", 0), 2);
    }
}

// The album opens at the page of the location it names, wherever the lobby's position would point; a position
// past the pages is kept to the last page, and a location it does not show leaves the position to decide.
TEST_F(CollectionAlbumScenario, TheLobbyAlbumFindsItsLocationsPageAndKeepsAPositionWithinThePages) {
    ASSERT_NO_FATAL_FAILURE(enterLobby(7));
    struct Case {
        std::optional<int> pos;
        std::optional<int> id;
        std::size_t page;
    };
    const Case cases[] = {{7, 2, 1}, {0, 3, 2}, {9, std::nullopt, 2}, {1, 99, 1}, {-4, std::nullopt, 0}};
    for (const Case& c : cases) {
        auto options = std::make_shared<CollectionPopupOptions>();
        options->locationPos = c.pos;
        options->locationId = c.id;
        CollectionPopup* album = queueLobbyAlbum(options);
        ASSERT_NE(album, nullptr);
        game->run(0.1);
        EXPECT_EQ(album->pageIndex(), c.page) << c.pos.value_or(-100) << " " << c.id.value_or(-1);
        ASSERT_NE(album->page(c.page), nullptr);
        EXPECT_NEAR(album->list()->scrollPosition(), album->list()->pageSize() * static_cast<float>(c.page), 1);
        closeShown();
    }
}

// After a match that won the first of six items the album stands lower, rolls up in 2 s, flies the item into its
// slot (2 s), shows the slot collected and fills the first star from empty to 1/6 x 4 (0.75 s), then offers
// Continue; the tutorials hear when the flight and the star begin. The second item, won in the next match, is
// hurried by taps: one ends the roll-up, the next the flight; further taps change nothing.
TEST_F(CollectionAlbumScenario, TheWonItemRollsUpFliesIntoItsSlotFillsItsStarAndTapsHurryIt) {
    ASSERT_NO_FATAL_FAILURE(enterLobby());
    std::vector<std::string> heard;
    events().listen(watcher, TutorialEvent::SHOW_EARNED_YOUR_FIRST_ITEM_TUTORIAL, [&] { heard.emplace_back("earned"); });
    events().listen(watcher, TutorialEvent::SHOW_COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL, [&] { heard.emplace_back("star"); });

    ASSERT_NO_FATAL_FAILURE(winItemAt(1));
    EXPECT_EQ(locationOf(1)->collectionProgress(), 1) << "the lobby's count has the item";
    CollectionPopup* album = queueAlbumAfterMatch();
    ASSERT_NE(album, nullptr);
    const float restingY = static_cast<float>(device.height) / 2;
    EXPECT_GT(album->y(), restingY + 100) << "it starts lower";
    EXPECT_TRUE(album->isRollingUp());
    EXPECT_EQ(album->closeBtn(), nullptr);
    ASSERT_EQ(album->pageCount(), 1u);
    CollectionPage* page = album->page(0);
    ASSERT_NE(page, nullptr);
    const auto slot = page->getIconById("egypt-1");
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->enabled()) << "the page shows the location as the match found it";
    const auto star = page->starsHolder()->getStarIconByIndex(0);
    EXPECT_DOUBLE_EQ(star->progress(), 0);
    ASSERT_NE(album->rewardIcon(), nullptr);
    const Rect tile = album->rewardIcon()->bounds(nullptr);
    EXPECT_NEAR(tile.x + tile.width / 2, 0.1 * device.width, 2) << "the tile stands at the screen's left";

    game->run(1);
    game->picture("collection-album-roll-up");
    game->run(0.9);
    EXPECT_TRUE(heard.empty());
    game->run(0.2);
    EXPECT_FLOAT_EQ(album->y(), restingY);
    EXPECT_EQ(heard, std::vector<std::string>{"earned"});
    EXPECT_TRUE(album->isFlying());
    game->run(1);
    game->picture("collection-album-flight");
    game->run(0.8);
    EXPECT_FALSE(slot->enabled());
    game->run(0.3);
    EXPECT_TRUE(slot->enabled());
    EXPECT_EQ(heard, (std::vector<std::string>{"earned", "star"}));
    EXPECT_EQ(album->continueBtn(), nullptr);
    game->run(0.8);
    EXPECT_NEAR(star->progress(), 1.0 / 6 * 4, 1e-9);
    ASSERT_NE(album->continueBtn(), nullptr);
    game->picture("collection-album-won-item");
    ASSERT_TRUE(game->tap(*album->continueBtn()));
    ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 2));

    // The next match wins the second item, and the player taps through it.
    heard.clear();
    ASSERT_NO_FATAL_FAILURE(winItemAt(1));
    ASSERT_EQ(collections().rewardItem()->id(), "egypt-2");
    album = queueAlbumAfterMatch();
    ASSERT_NE(album, nullptr);
    game->run(0.5);
    game->tapAt(ASIDE);
    EXPECT_FALSE(album->isRollingUp());
    EXPECT_FLOAT_EQ(album->y(), restingY);
    EXPECT_EQ(heard, std::vector<std::string>{"earned"});
    game->run(0.3);
    game->tapAt(ASIDE);
    page = album->page(0);
    EXPECT_TRUE(page->getIconById("egypt-2")->enabled());
    EXPECT_FLOAT_EQ(album->rewardIcon()->picture()->alpha(), 0) << "the picture that was flying is gone";
    EXPECT_EQ(heard, (std::vector<std::string>{"earned", "star"}));
    game->tapAt(ASIDE);
    game->run(0.7);
    EXPECT_EQ(album->continueBtn(), nullptr);
    EXPECT_EQ(heard.size(), 2u);
    game->run(0.1);
    ASSERT_NE(album->continueBtn(), nullptr);
    // Two of six: the first star from 1/6 x 4 to 2/6 x 4, full at last.
    EXPECT_NEAR(page->starsHolder()->getStarIconByIndex(0)->progress(), 1, 1e-9);
    EXPECT_DOUBLE_EQ(page->starsHolder()->getStarIconByIndex(1)->progress(), 0) << "its share into the next star waits";
}

// A won item that comes after the 24th in album order has no slot: nothing flies and no star fills, and Continue
// follows the roll-up at once, so the player is never stuck.
TEST_F(CollectionAlbumScenario, AWonItemBeyondTheGridSkipsTheFlightAndTheStarAndOffersContinue) {
    ASSERT_NO_FATAL_FAILURE(enterLobby());
    nlohmann::json items = nlohmann::json::array();
    for (int i = 1; i <= 30; ++i) {
        // The first to be won is the last in the album.
        items.push_back({{"id", "egypt-grand-" + std::to_string(i)},
                         {"image_token", "egypt-item-" + std::to_string((i - 1) % 6 + 1)},
                         {"collect_order", i},
                         {"display_order", 31 - i}});
    }
    ASSERT_NO_FATAL_FAILURE(replaceCollection(1, items));
    std::vector<std::string> heard;
    events().listen(watcher, TutorialEvent::SHOW_EARNED_YOUR_FIRST_ITEM_TUTORIAL, [&] { heard.emplace_back("earned"); });
    ASSERT_NO_FATAL_FAILURE(winItemAt(1));
    ASSERT_EQ(collections().rewardItem()->id(), "egypt-grand-1");
    EXPECT_FALSE(collections().isAvailableReward());

    CollectionPopup* album = queueAlbumAfterMatch();
    ASSERT_NE(album, nullptr);
    CollectionPage* page = album->page(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->slotCount(), 24u);
    EXPECT_EQ(page->getIconById("egypt-grand-1"), nullptr);
    EXPECT_NE(page->getIconById("egypt-grand-7"), nullptr) << "the 24th in album order";
    game->run(2.1);
    ASSERT_NE(album->continueBtn(), nullptr);
    EXPECT_FALSE(album->isFlying());
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(album->rewardIcon()->picture()->alpha(), 1) << "the won item stays in view on its tile";
    EXPECT_DOUBLE_EQ(page->starsHolder()->getStarIconByIndex(0)->progress(), 0);
    game->run(0.5);
    game->picture("collection-album-beyond-the-grid");
    ASSERT_TRUE(game->tap(*album->continueBtn()));
    ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 2));
}

// The reward popup credits each award once, 0.75 s after it is shown, while its stream flies: coins into the
// balance, XP into the XP widget; Continue follows 0.5 s after the stream, or after a tap that cuts it short, and
// is shown once. An award of another class is only shown, with its count, and Continue comes 1.25 s after the popup.
TEST_F(CollectionAlbumScenario, TheRewardPopupCreditsItsAwardWhileItsStreamFliesThenOffersContinue) {
    ASSERT_NO_FATAL_FAILURE(enterLobby());

    // The first item: 50 coins.
    ASSERT_NO_FATAL_FAILURE(winItemAt(1));
    const int coins = stats().balance();
    CollectionRewardPopup* reward = queueRewardPopup();
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->rewardIcon(), nullptr);
    game->run(0.7);
    EXPECT_EQ(stats().balance(), coins);
    EXPECT_FALSE(reward->isStreaming());
    game->run(0.1);
    EXPECT_EQ(stats().balance(), coins + 50);
    EXPECT_TRUE(reward->isStreaming());
    game->run(0.3);
    game->picture("collection-reward-coins");
    ASSERT_TRUE(game->runUntil([&] { return !reward->isStreaming(); }, 5));
    game->run(0.45);
    EXPECT_EQ(reward->continueBtn(), nullptr);
    game->run(0.1);
    ASSERT_NE(reward->continueBtn(), nullptr);
    ASSERT_NE(reward->rewardIcon()->amountText(), nullptr) << "the amount on the coins' picture";
    EXPECT_EQ(reward->rewardIcon()->amountText()->text(), "50");
    EXPECT_EQ(stats().balance(), coins + 50);
    game->picture("collection-reward-coins-continue");
    ASSERT_TRUE(game->tap(*reward->continueBtn()));
    ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 2));

    // The second: 30 XP, as sparks into the XP widget.
    ASSERT_NO_FATAL_FAILURE(winItemAt(1));
    const int xp = stats().userStats()->xp;
    reward = queueRewardPopup();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardIcon()->amountText()->text(), "30 XP");
    game->run(0.8);
    EXPECT_EQ(stats().userStats()->xp, xp + 30);
    EXPECT_TRUE(reward->isStreaming());
    EXPECT_GT(StreamAnimation::running(), 0u);
    game->run(0.2);
    game->picture("collection-reward-xp");
    ASSERT_TRUE(game->runUntil([&] { return !reward->isStreaming(); }, 5));
    EXPECT_EQ(StreamAnimation::running(), 0u);
    game->run(0.55);
    ASSERT_NE(reward->continueBtn(), nullptr);
    closeShown();

    // The third, 150 coins, is tapped during its stream: Continue half a second after the tap, and only one, however
    // the coins still flying to the balance end.
    ASSERT_NO_FATAL_FAILURE(winItemAt(1));
    const int before = stats().balance();
    reward = queueRewardPopup();
    ASSERT_NE(reward, nullptr);
    game->run(0.9);
    ASSERT_TRUE(reward->isStreaming());
    game->tapAt(ASIDE);
    EXPECT_FALSE(reward->isStreaming());
    game->run(0.45);
    EXPECT_EQ(reward->continueBtn(), nullptr);
    game->run(0.1);
    ASSERT_NE(reward->continueBtn(), nullptr);
    const auto first = reward->continueBtn();
    game->run(3);
    EXPECT_EQ(reward->continueBtn(), first);
    EXPECT_EQ(continueButtons(*reward), 1u);
    EXPECT_EQ(stats().balance(), before + 150);
    closeShown();
}

TEST_F(CollectionAlbumScenario, AnAwardOfAnotherClassIsShownWithItsCountAndCreditsNothing) {
    ASSERT_NO_FATAL_FAILURE(enterLobby());
    ASSERT_NO_FATAL_FAILURE(replaceCollection(
        1, nlohmann::json::array({{{"id", "egypt-bonus"},
                                   {"image_token", "egypt-item-4"},
                                   {"collect_order", 1},
                                   {"display_order", 1},
                                   {"award", {{"items", {{{"classId", "welcome_bonus"}, {"value", 150}}}}}}}})));
    ASSERT_NO_FATAL_FAILURE(winItemAt(1));
    ASSERT_TRUE(collections().isAvailableReward());
    EXPECT_EQ(collections().rewardImageName(), "welcome-bonus-big");
    const int coins = stats().balance();
    const int xp = stats().userStats()->xp;
    CollectionRewardPopup* reward = queueRewardPopup();
    ASSERT_NE(reward, nullptr);
    game->run(1.2);
    EXPECT_EQ(reward->continueBtn(), nullptr);
    EXPECT_FALSE(reward->isStreaming());
    game->run(0.1);
    ASSERT_NE(reward->continueBtn(), nullptr);
    const auto& tile = *reward->rewardIcon();
    ASSERT_TRUE(game->runUntil([&] { return tile.quantityText() && tile.quantityText()->visible(); }, 5))
        << "the picture comes from the server";
    EXPECT_EQ(tile.quantityText()->text(), "99");
    EXPECT_EQ(tile.amountText(), nullptr);
    EXPECT_EQ(stats().balance(), coins);
    EXPECT_EQ(stats().userStats()->xp, xp);
    game->picture("collection-reward-other-class");
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 2));
}

}  // namespace
}  // namespace rez::test
