#include "app/mediators/lobby/LobbyLocationChanges.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/controllers/PlayerStateFakes.hpp"
#include "app/models/vo/LocationData.hpp"

namespace rez {
namespace {

using List = LobbyLocationChanges::LocationList;

/// An open or locked one-against-one location with its own fee (the prize follows it, as a level's table would).
std::shared_ptr<LocationData> location(int id, int fee, bool open = true) {
    nlohmann::json entry = test::locationEntry(id, "multi", 0, "egypt");
    entry["attributes"]["entrance_fee"] = fee;
    entry["attributes"]["prize"] = fee * 2;
    auto record = std::make_shared<LocationData>(&entry);
    if (open) record->unlock();
    return record;
}

/// A new fee and prize, as the locations controller takes them from a level change.
void upgrade(LocationData& record, int fee, int prize) {
    nlohmann::json entry = test::locationEntry(record.id(), "multi", 0, "egypt");
    entry["attributes"]["entrance_fee"] = fee;
    entry["attributes"]["prize"] = prize;
    record.upgradeLocation(LocationData(&entry));
}

TEST(LobbyLocationChangesTest, NothingChangedWithoutASnapshotOrSinceIt) {
    const List lobby{location(1, 100), location(2, 500, false)};
    LobbyLocationChanges changes;
    EXPECT_TRUE(changes.detect(lobby).empty()) << "the first show animates nothing";

    changes.takeSnapshot(lobby);
    ASSERT_EQ(changes.snapshot().size(), 2U);
    EXPECT_NE(changes.snapshot()[0], lobby[0]) << "copies, which the controller's later changes do not reach";
    EXPECT_TRUE(changes.detect(lobby).empty());

    lobby[1]->unlock();
    changes.clearSnapshot();
    EXPECT_TRUE(changes.detect(lobby).empty()) << "after a login nothing is compared with what was shown before";
}

TEST(LobbyLocationChangesTest, FindsUnlocksAndUpgradesInTheSnapshotsOrder) {
    List lobby{location(1, 100), location(2, 500, false), location(3, 900, false), location(4, 2000), location(5, 50)};
    LobbyLocationChanges changes;
    changes.takeSnapshot(lobby);

    lobby[2]->unlock();              // opened by a level
    lobby[3]->lock();                // no longer owned: locked again, which plays too
    upgrade(*lobby[3], 2500, 4000);  // and dearer: only the lock change counts
    upgrade(*lobby[0], 100, 300);    // a prize alone is an upgrade
    upgrade(*lobby[4], 80, 100);
    upgrade(*lobby[1], 700, 1000);           // upgraded while still locked
    lobby.push_back(location(6, 10, true));  // new in the list: not compared
    lobby.erase(lobby.begin() + 1);          // gone from the list: not compared

    const LobbyLocationChanges::Changes found = changes.detect(lobby);
    EXPECT_EQ(found.unlocked, (std::vector<int>{3, 4}));
    EXPECT_EQ(found.upgraded, (std::vector<int>{1, 5}));
}

TEST(LobbyLocationChangesTest, TheOrderIsTheSnapshotsEvenWhenTheListIsReordered) {
    const List before{location(1, 100, false), location(2, 200, false)};
    LobbyLocationChanges changes;
    changes.takeSnapshot(before);
    const List after{location(2, 200, true), location(1, 100, true)};
    EXPECT_EQ(changes.detect(after).unlocked, (std::vector<int>{1, 2}));
}

TEST(LobbyLocationChangesTest, StartsOnTheDearestOpenLocationTheBalancePaysFor) {
    const struct {
        std::vector<std::pair<int, bool>> fees;  // fee, open
        std::int64_t balance;
        int index;
    } cases[] = {
        {{{100, true}, {500, true}, {500, true}, {2000, true}}, 600, 2},  // a later equal fee wins
        {{{100, true}, {500, true}, {500, true}, {2000, true}}, 50, 0},   // nothing affordable
        {{{100, true}, {400, false}, {300, true}}, 450, 2},               // a locked one is never chosen
        {{{500, true}, {0, true}, {900, true}}, 10, 1},                   // a free one qualifies with any balance
        {{{100, true}, {2000, true}}, 2000, 1},                           // exactly the balance
        {{}, 1000, 0},
    };
    for (const auto& c : cases) {
        List lobby;
        int id = 1;
        for (const auto& [fee, open] : c.fees) lobby.push_back(location(id++, fee, open));
        EXPECT_EQ(LobbyLocationChanges::startIndex(lobby, c.balance), c.index) << "balance " << c.balance;
    }
}

TEST(LobbyLocationChangesTest, OnlyTheFirstShowChoosesTheStartAndTheActivePlaceSurvivesVisits) {
    const List lobby{location(1, 100), location(2, 500), location(3, 900), location(4, 1500)};
    LobbyLocationChanges changes;
    EXPECT_TRUE(changes.isFirstShow());
    changes.onFirstShow(lobby, 1000);
    EXPECT_EQ(changes.activeIndex(), 2);
    EXPECT_FALSE(changes.isFirstShow());

    changes.setActiveIndex(3);  // the player scrolled to the fourth and left for a match
    changes.onFirstShow(lobby, 0);
    EXPECT_EQ(changes.activeIndex(), 3);
}

}  // namespace
}  // namespace rez
