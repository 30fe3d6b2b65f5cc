/*
 * Feeds the locations controller configurations, owned items and level-change events, then reads
 * back its lists, its lookup by id, the lock states and the number of announcements. A
 * configuration builds records that start locked, a pass over the owned items opens or closes
 * them, and a level change rewrites fees and prizes in existing records. Configurations and owned
 * items take effect on a later frame, so the tests run nextFrame() or settle() before they assert.
 * Announcements are compared with a count taken beforehand, since earlier steps may have delivered
 * some already.
 */
#include "app/controllers/LocationsController.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/controllers/PlayerStateFakes.hpp"
#include "app/models/vo/LocationData.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/LogRecorder.hpp"

namespace rez {
namespace {

using nlohmann::json;

// Each test calls start() itself, which leaves room to set values such as match.level before the
// controller starts.
class LocationsControllerTest : public test::ControllersTest {
protected:
    // The third argument is the level that opens a location and the fourth its token. The levels
    // 0, 2, 3, 9 and 7 are spread so that a player at level 3 reaches 1, 2 and 3 but neither 4 nor
    // 5.
    static json lobby() {
        return json::array({test::locationEntry(1, "multi", 0, "egypt"), test::locationEntry(2, "tournament", 2, "cup"),
                            test::locationEntry(3, "multi", 3, "greek"), test::locationEntry(4, "single", 9, "practice"),
                            test::locationEntry(5, "multi", 7, "monet")});
    }

    // Keeps list order and repeated ids, so a comparison with the result also checks order and
    // duplicates.
    std::vector<int> ids(const LocationsController::LocationList& list) const {
        std::vector<int> result;
        for (const auto& location : list) result.push_back(location->id());
        return result;
    }

    std::vector<int> unlocked() const {
        std::vector<int> result;
        for (const auto& location : *locations.locations()) {
            if (!location->locked()) result.push_back(location->id());
        }
        return result;
    }
};

TEST_F(LocationsControllerTest, BuildsTheRecordsIntoTheirListsAndIndex) {
    start();
    EXPECT_EQ(locations.getLocationById(1), nullptr) << "nothing before a configuration";
    // Taken before any configuration exists: the later check through this same holder fails if a
    // rebuild swaps in a new list instead of refilling this one.
    const auto heldList = locations.locations();

    // Has to be set before apply(), because the tip percentage is read while the records are
    // built; 10 here becomes tipPercents() 10 on location 3.
    config.betting = json{{"tip", 10}};
    config.apply(lobby());
    nextFrame();
    EXPECT_EQ(ids(*heldList), (std::vector<int>{1, 2, 3, 4, 5})) << "the holder's list is refilled in place";
    EXPECT_EQ(ids(*locations.multiLocationsOneVsOne()), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(ids(*locations.multiLocationsTournamet()), (std::vector<int>{2}));
    ASSERT_NE(locations.getLocationById(4), nullptr);
    EXPECT_EQ(locations.getLocationById(4)->type(), "single");
    EXPECT_EQ(locations.getLocationById(3)->tipPercents(), 10) << "records are built with the configuration's features";
    EXPECT_EQ(locations.getLocationById(99), nullptr);
    EXPECT_EQ(unlocked(), std::vector<int>{}) << "records start locked until the owned items are known";

    // A later configuration replaces every record; a repeated id takes the index, both stay listed.
    const auto first = locations.getLocationById(1);
    // Two entries share id 1 and differ in token. The list keeps both, while the lookup gives the
    // later one, "aztec".
    json again = json::array({test::locationEntry(1, "multi", 0, "egypt"), test::locationEntry(1, "multi", 0, "aztec")});
    config.apply(again);
    nextFrame();
    EXPECT_EQ(ids(*heldList), (std::vector<int>{1, 1}));
    EXPECT_EQ(locations.getLocationById(1)->token(), "aztec");
    EXPECT_NE(locations.getLocationById(1), first);
}

TEST_F(LocationsControllerTest, GivesTheMatchContextItsPicks) {
    start();
    const IMatchLocations& picks = locations;
    EXPECT_EQ(picks.practiceLocations(), std::nullopt) << "nothing before a configuration";
    EXPECT_EQ(picks.firstLocationWithId(1), nullptr);

    json entries = lobby();
    // A second id 1, this time of type "single". The lookup by id would give this later entry, so
    // the "egypt" expected below shows that the pick goes by list order instead. It also joins the
    // practice locations after 4, hence {4, 1}.
    entries.push_back(test::locationEntry(1, "single", 0, "aztec"));
    config.apply(entries);
    nextFrame();
    ASSERT_NE(picks.firstLocationWithId(1), nullptr);
    EXPECT_EQ(picks.firstLocationWithId(1)->token(), "egypt") << "of two with one id, the first in the list";
    EXPECT_EQ(picks.entranceFee(*picks.firstLocationWithId(3)), 300);
    const auto practiceLocations = picks.practiceLocations();
    ASSERT_TRUE(practiceLocations.has_value());
    std::vector<int> practice;
    for (const auto& location : *practiceLocations) practice.push_back(location->id());
    EXPECT_EQ(practice, (std::vector<int>{4, 1}));
}

TEST_F(LocationsControllerTest, EntriesThatCannotBeDrawnAreLoggedAndLeftOut) {
    start();
    json entries = lobby();
    // Two different defects: this entry has no attributes at all, the next has attributes without
    // a token. Each costs one logged error and its own record, and the five good entries are still
    // built.
    entries.push_back({{"id", 6}, {"name", "Bare"}, {"type", "multi"}});
    json tokenless = test::locationEntry(7, "multi", 0, "x");
    tokenless["attributes"].erase("token");
    entries.push_back(tokenless);
    test::LogRecorder log;
    config.apply(entries);
    nextFrame();
    EXPECT_EQ(ids(*locations.locations()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(log.count("ERROR"), 2U) << log.all();

    // An object where a list is expected is refused as a whole. It adds one error to the two
    // before, and the records of the previous configuration stay.
    config.apply(json{{"not", "a list"}});
    nextFrame();
    EXPECT_EQ(ids(*locations.locations()), (std::vector<int>{1, 2, 3, 4, 5})) << "a malformed list keeps the records";
    EXPECT_EQ(log.count("ERROR"), 3U) << log.all();

    // A level change that names such an entry does not zero the fee of the location it names.
    events.dispatch(PlatformEvent::LEVEL_CHANGE,
                    ServerEventData{std::make_shared<const json>(json{{"updated_locations", {{{"id", 3}, {"name", "x"}}}}})});
    EXPECT_EQ(locations.getLocationById(3)->gameCostCoins(), 300);
}

TEST_F(LocationsControllerTest, LockPassOpensByLevelOrOwnershipAndClosesWhatIsNeither) {
    match.level = 3;
    start();
    config.apply(lobby());
    nextFrame();
    // Read after the rebuild has been delivered, so that the lock pass alone accounts for the next
    // increase. That pass opens three locations yet adds a single delivery.
    const int rebuilt = reader.deliveries;

    // Owning nothing still sets off a lock pass, so this step tests the level alone: 0, 2 and 3
    // are within level 3, while 7 and 9 are not.
    player.own({});
    nextFrame();
    EXPECT_EQ(unlocked(), (std::vector<int>{1, 2, 3})) << "a level equal to the player's is open";
    EXPECT_EQ(reader.deliveries, rebuilt + 1);

    player.own({5, 77, 1});
    nextFrame();
    EXPECT_EQ(unlocked(), (std::vector<int>{1, 2, 3, 5})) << "owned opens above the level; an unknown id changes nothing";

    // Lowered before own(), so that the pass it sets off already sees level 0. Location 5 then
    // loses its ownership, and 2 and 3 lose their level.
    match.level = 0;
    player.own({});
    nextFrame();
    EXPECT_EQ(unlocked(), (std::vector<int>{1})) << "no longer reached nor owned: locked again";

    // Nothing opened at all: the records change, but nothing is announced.
    json high = json::array({test::locationEntry(8, "multi", 4, "egypt"), test::locationEntry(9, "multi", 6, "greek")});
    // Levels 4 and 6 both lie above the player's 0, so the coming pass has nothing to open.
    // Settling first keeps the rebuild's own deliveries out of the baseline.
    config.apply(high);
    settle();
    const int afterRebuild = reader.deliveries;
    player.own({});
    nextFrame();
    EXPECT_EQ(unlocked(), std::vector<int>{});
    EXPECT_EQ(reader.deliveries, afterRebuild);
}

TEST_F(LocationsControllerTest, FirstOwnedPracticeLocationIsAnnouncedOnceAndPickedWhenOffline) {
    start();
    config.apply(lobby());
    nextFrame();
    const int wired = reader.practiceDeliveries;

    // The connection is dropped a frame before the practice location becomes owned, because the
    // automatic pick depends on being offline at that moment.
    network.setConnected(false);
    nextFrame();
    player.own({4});
    settle();
    EXPECT_TRUE(locations.practiceLocationExists());
    EXPECT_EQ(match.practicePicks, 1);
    EXPECT_EQ(reader.practiceDeliveries, wired + 1);
    EXPECT_FALSE(locations.getLocationById(4)->locked());

    // A repeated owned id and a full rebuild both run the pass again. The note that a practice
    // location exists has to outlive the rebuilt records, or a second pick would follow.
    player.own({4, 4});
    config.apply(lobby());
    settle();
    EXPECT_EQ(match.practicePicks, 1) << "later passes and later practice items pick nothing";
    EXPECT_EQ(reader.practiceDeliveries, wired + 1);
}

TEST_F(LocationsControllerTest, OnlineThePracticeLocationIsOnlyNoted) {
    start();
    config.apply(lobby());
    player.own({4});
    nextFrame();
    EXPECT_TRUE(locations.practiceLocationExists());
    EXPECT_EQ(match.practicePicks, 0);
}

TEST_F(LocationsControllerTest, LevelChangeUpgradesLocationsWhoseFeeOrPrizeMoved) {
    start();
    const auto levelChange = [this](json updated) {
        events.dispatch(PlatformEvent::LEVEL_CHANGE,
                        ServerEventData{std::make_shared<const json>(json{{"v", 4}, {"updated_locations", std::move(updated)}})});
    };
    levelChange(json::array({test::locationEntry(1, "multi", 0, "egypt")}));  // before any configuration: ignored
    config.apply(lobby());
    settle();

    // Four updates in one event: one equal to the record, one with a new prize, one for an id
    // without a record, and one with bare values. The unknown id stands before the last on purpose
    // of coverage: stopping there would leave location 5 at its old fee.
    json same = test::locationEntry(1, "multi", 0, "egypt");
    json prizeOnly = test::locationEntry(3, "multi", 3, "greek");
    prizeOnly["attributes"]["prize"] = 900;
    json unknown = test::locationEntry(42, "multi", 0, "egypt");
    const json feesOnly = {{"id", 5}, {"attributes", {{"entrance_fee", 800}, {"prize", 1500}}}};
    const int announced = reader.deliveries;
    levelChange(json::array({same, prizeOnly, unknown, feesOnly}));
    nextFrame();

    const auto egypt = locations.getLocationById(1);
    EXPECT_EQ(egypt->gameCostCoins(), 100);
    EXPECT_EQ(egypt->gameCostCoinsPrevious(), 0) << "same fee and prize: untouched";
    // The prize goes from 540 to 900 and leaves 540 as the previous one. The fee stays 300, yet
    // its previous value becomes 300 too, unlike the untouched location 1, whose previous fee is
    // still 0.
    const auto greek = locations.getLocationById(3);
    EXPECT_EQ(greek->gamePrize(), 900);
    EXPECT_EQ(greek->gamePrizePrevious(), 540);
    EXPECT_EQ(greek->gameCostCoins(), 300);
    EXPECT_EQ(greek->gameCostCoinsPrevious(), 300) << "both values move into the previous ones";
    const auto monet = locations.getLocationById(5);
    EXPECT_EQ(monet->gameCostCoins(), 800) << "an update needs only the id and the values it changes";
    EXPECT_EQ(monet->gamePrize(), 1500);
    EXPECT_EQ(monet->token(), "monet");
    EXPECT_EQ(reader.deliveries, announced) << "the holders already hold the upgraded record";

    // An event without any data and one without "updated_locations" must both pass without effect.
    events.dispatch(PlatformEvent::LEVEL_CHANGE, ServerEventData{});
    events.dispatch(PlatformEvent::LEVEL_CHANGE, ServerEventData{std::make_shared<const json>(json{{"v", 5}})});
    EXPECT_EQ(greek->gamePrize(), 900);
}

}  // namespace
}  // namespace rez
