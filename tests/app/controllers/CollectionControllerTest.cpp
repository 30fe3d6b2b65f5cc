#include "app/controllers/CollectionController.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/controllers/PlayerStateFakes.hpp"
#include "app/models/vo/CollectionItem.hpp"
#include "app/models/vo/LocationData.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// Hears what the controller raises.
class CollectionEvents final : public Owner {
public:
    explicit CollectionEvents(EventDispatcher& events) {
        events.listen(*this, AppEvent::USER_COLLECTION_ITEM_COLLECTED,
                      [this](const CollectionItemWon& won) { userWon.push_back(won.rewardItem->id()); });
        events.listen(*this, AppEvent::OPPONENT_COLLECTION_ITEM_COLLECTED, [this] { ++opponentWon; });
    }
    std::vector<std::string> userWon;
    int opponentWon = 0;
};

class CollectionControllerTest : public test::ControllersTest {
protected:
    /// Egypt holds six items listed out of collect order; Greek's token draws from another theme.
    void SetUp() override {
        ControllersTest::SetUp();
        start();
        config.apply(json::array({
            test::locationEntry(1, "multi", 0, "egypt", {{"e3", 3}, {"e1", 1}, {"e6", 6}, {"e2", 2}, {"e5", 5}, {"e4", 4}}),
            test::locationEntry(2, "tournament", 0, "cup", {{"t1", 1}, {"t2", 2}}),
            test::locationEntry(3, "multi", 0, "japanese", {{"j1", 1}}),
            test::locationEntry(4, "single", 0, "practice", {{"p1", 1}, {"p2", 2}}),
            test::locationEntry(5, "multi", 9, "monet", {{"m1", 1}}),
            test::locationEntry(6, "multi", 0, "greek"),
        }));
        player.own({});
        player.collected({"e1", "e2", "e4", "t1"});
        settle();
    }

    std::shared_ptr<LocationData> location(int id) const { return locations.getLocationById(id); }

    void selectAndStart(int id) {
        match.select(location(id));
        nextFrame();
        events.dispatch(AppEvent::MATCH_READY);
    }
    void streak(int num) {
        const bool wins = collections.checkIfStreakUnlocksItem(num);
        events.dispatch(AppEvent::STREAK_NUM_UPDATE, StreakUpdate{num, std::nullopt});
        if (wins) winningStreaks.push_back(num);
    }

    static std::vector<std::string> order(const LocationData& location) {
        std::vector<std::string> ids;
        for (const auto& item : location.collection()) ids.push_back(item->id() + (item->isLocked() ? "" : "*"));
        return ids;
    }
    static std::vector<int> ids(const LocationsController::LocationList& list) {
        std::vector<int> result;
        for (const auto& l : list) result.push_back(l->id());
        return result;
    }

    CollectionEvents heard{events};
    std::vector<int> winningStreaks;
};

TEST_F(CollectionControllerTest, CountsTheCollectionsOfOpenLocations) {
    const auto egypt = location(1);
    EXPECT_EQ(order(*egypt), (std::vector<std::string>{"e1*", "e2*", "e3", "e4*", "e5", "e6"})) << "sorted by collect order";
    EXPECT_EQ(egypt->collectionProgress(), 3);
    EXPECT_EQ(egypt->starsTotal(), CollectionController::STARS_TOTAL);

    EXPECT_EQ(location(2)->starsTotal(), 0) << "a tournament collection is never counted";
    EXPECT_EQ(location(2)->collectionProgress(), 0);
    EXPECT_EQ(location(5)->starsTotal(), 0) << "nor a locked one";
    EXPECT_EQ(location(4)->starsTotal(), 4) << "practice locations are";
    EXPECT_EQ(location(6)->starsTotal(), 0) << "an empty collection is left alone";

    match.select(egypt);
    nextFrame();
    ASSERT_NE(collections.getNextItemToAchieve(), nullptr);
    EXPECT_EQ(collections.getNextItemToAchieve()->id(), "e3") << "the lowest not held, though later ones are";
    EXPECT_EQ(ids(collections.collectionsPageData()), (std::vector<int>{1, 3, 6})) << "open one-against-one pages by position";
}

TEST_F(CollectionControllerTest, TheStreakLengthWinsTheNextItemOncePerMatch) {
    selectAndStart(1);
    for (int num = 1; num <= 4; ++num) streak(num);
    EXPECT_TRUE(journal.entries.empty());
    streak(5);
    streak(10);
    streak(0);
    streak(5);
    EXPECT_EQ(winningStreaks, std::vector<int>{5}) << "asked before each announcement, it answers true for the winning one";
    EXPECT_EQ(heard.userWon, std::vector<std::string>{"e3"});
    ASSERT_EQ(journal.entries.size(), 1U);
    EXPECT_EQ(journal.entries[0].item, "e3");
    EXPECT_EQ(journal.entries[0].timestamp, _wall.epochMs() / 1000) << "in whole seconds";
    EXPECT_EQ(journal.entries[0].matchId, "m-42");
    EXPECT_EQ(journal.entries[0].locationId, 1);
    EXPECT_EQ(player.collectionItems().back(), "e3");

    ASSERT_NE(collections.rewardItem(), nullptr);
    EXPECT_TRUE(collections.isAvailableReward());
    EXPECT_EQ(collections.getRewardQuantity(), 70);
    EXPECT_EQ(collections.getRewardClassId(), "coins");

    // One frame later the won item counts; the album still shows the collection as the match began.
    nextFrame();
    EXPECT_EQ(location(1)->collectionProgress(), 4);
    EXPECT_EQ(collections.getNextItemToAchieve()->id(), "e5");
    const auto pages = collections.collectionsPageData();
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_NE(pages[0], location(1));
    EXPECT_EQ(pages[0]->collectionProgress(), 3);
    EXPECT_TRUE(pages[0]->collection()[2]->isLocked());

    events.dispatch(PlatformEvent::BACK_TO_LOBBY);
    EXPECT_EQ(collections.rewardItem(), nullptr);
    const auto lobbyPages = collections.collectionsPageData();
    ASSERT_EQ(ids(lobbyPages), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(lobbyPages[0]->collectionProgress(), 4);
}

TEST_F(CollectionControllerTest, AStreakThatFallsBackWinsWhenItClimbsAgain) {
    selectAndStart(1);
    streak(3);
    streak(0);
    streak(4);
    EXPECT_TRUE(heard.userWon.empty());
    streak(5);
    EXPECT_EQ(heard.userWon, std::vector<std::string>{"e3"});
}

TEST_F(CollectionControllerTest, NothingIsWonWithoutALocationOrAtATournament) {
    EXPECT_EQ(collections.getNextItemToAchieve(), nullptr);
    EXPECT_FALSE(collections.checkIfStreakUnlocksItem(50));
    EXPECT_TRUE(collections.tokensForLocation().empty());
    events.dispatch(AppEvent::MATCH_READY);
    streak(50);

    selectAndStart(2);
    streak(50);
    EXPECT_TRUE(heard.userWon.empty());
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_FALSE(collections.isAvailableReward());
    EXPECT_EQ(collections.rewardImageName(), std::nullopt);
}

TEST_F(CollectionControllerTest, NamesTheAtlasesOfTheLocationsTheme) {
    match.select(location(3));
    nextFrame();
    EXPECT_EQ(collections.tokensForLocation(), (std::vector<std::string>{"collections-greek-small", "collections-greek-big"}));
    collections.setSelectedLocation(location(6));
    EXPECT_TRUE(collections.tokensForLocation().empty()) << "a location without items needs no atlas";
    collections.updateSelectedLocation();
    EXPECT_EQ(collections.tokensForLocation().size(), 2U) << "taken back from the match context";
}

TEST_F(CollectionControllerTest, FollowsTheOpponentsNextItem) {
    match.select(location(1));
    match.meet({"e1", "e3"});
    nextFrame();
    ASSERT_NE(collections.getOpponentItemReward(), nullptr);
    EXPECT_EQ(collections.getOpponentItemReward()->id(), "e4") << "the one after the last the opponent holds";

    events.dispatch(AppEvent::MATCH_READY);
    events.dispatch(AppEvent::OPPONENT_STREAK_NUM, CountUpdate{4});
    EXPECT_EQ(heard.opponentWon, 0);
    events.dispatch(AppEvent::OPPONENT_STREAK_NUM, CountUpdate{5});
    EXPECT_EQ(heard.opponentWon, 1);
    EXPECT_EQ(collections.getOpponentItemReward()->id(), "e5");
    events.dispatch(AppEvent::OPPONENT_STREAK_NUM, CountUpdate{9});
    EXPECT_EQ(heard.opponentWon, 1) << "one item a match";

    match.meet({"e1", "e2", "e3", "e4", "e5", "e6"});
    nextFrame();
    EXPECT_EQ(collections.getOpponentItemReward(), nullptr) << "the opponent holds the last item";
}

/// A location of one item whose award is given, selected and won.
class RewardPictureTest : public CollectionControllerTest {
protected:
    std::optional<std::string> pictureOf(json awards) {
        json entry = test::locationEntry(10, "multi", 0, "egypt", {{"r1", 1}}, 1);
        entry["collection"][0]["award"]["items"] = std::move(awards);
        config.apply(json::array({entry}));
        player.collected({});
        settle();
        selectAndStart(10);
        streak(1);
        EXPECT_NE(collections.rewardItem(), nullptr);
        return collections.rewardImageName();
    }
};

TEST_F(RewardPictureTest, PicksThePictureOfTheFirstAward) {
    player.classImages = {{"coins", "coins-image"}, {"xp", "xp-image"}, {"joker", "joker-image"}, {"undo", std::nullopt}};
    const struct {
        const char* classId;
        int value;
        std::optional<std::string> picture;
    } cases[] = {
        {"coins", 40, "coins-pack-1-big"},   {"coins", 50, "coins-pack-1-big"},  {"coins", 51, "coins-pack-2-big"},
        {"coins", 70, "coins-pack-2-big"},   {"coins", 300, "coins-pack-4-big"}, {"coins", 1500, "coins-pack-5-big"},
        {"coins", 5000, "coins-pack-5-big"}, {"xp", 50, std::nullopt},           {"joker", 1, "joker-image-big"},
        {"undo", 1, std::nullopt},           {"wildcard", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pictureOf({{{"classId", c.classId}, {"value", c.value}}, {{"classId", "xp"}, {"value", 9}}}), c.picture)
            << c.classId << " " << c.value;
    }
    EXPECT_EQ(collections.getRewardClassId(1), "xp");
    EXPECT_EQ(collections.getRewardQuantity(1), 9);

    EXPECT_EQ(pictureOf(json::array()), std::nullopt);
    EXPECT_FALSE(collections.isAvailableReward()) << "an item that gives nothing has no reward to show";
}

}  // namespace
}  // namespace rez
