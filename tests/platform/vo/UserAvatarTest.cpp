/*
 * Checks how a user's avatar is built from a server record, and what replaces it when the record
 * is incomplete. There are three outcomes: a full record fills every field, a named record without
 * usable stats keeps only its identity, and a record without a name becomes a made-up guest. A
 * guest can also be asked for directly, which must not log an error. In the guest cases the wallet
 * exists and is empty, so callers can read coins from it.
 */
#include "platform/vo/UserAvatar.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Random.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/vo/AppWallet.hpp"

namespace rez {
namespace {

using nlohmann::json;

class UserAvatarTest : public test::QuietLogTest {
protected:
    // An empty optional is passed on as a null pointer, which is how init is told that there is no
    // record.
    UserAvatar read(const std::optional<json>& record) {
        UserAvatar avatar;
        avatar.init(record ? std::make_shared<const json>(*record) : nullptr, random);
        return avatar;
    }

    // The fixed seed makes the guest numbers repeat from run to run; gtest builds a new fixture
    // for each test, so the sequence starts again there.
    Random random{7};
};

TEST_F(UserAvatarTest, AWholeRecordGivesEveryField) {
    const UserAvatar avatar =
        read(json{{"uid", 42},
                  {"name", "Ada"},
                  {"avatar", "https://pics.test/ada.png"},
                  {"gender", "female"},
                  {"created", 1700},
                  {"stats", {{"exp", {{"level", 6}}}, {"sl", {{"rank", 3}, {"tiesl", 2}, {"wins", 9}, {"losses", 4}}}}},
                  {"wallet", {{{"cur", "coins"}, {"val", 250}}}},
                  {"collection_items", {"egypt-1", "greek-2"}}});
    EXPECT_EQ(avatar.uid(), "42") << "an id sent as a number reads as its decimal text";
    EXPECT_EQ(avatar.name(), "Ada");
    EXPECT_EQ(avatar.avatar(), "https://pics.test/ada.png");
    EXPECT_EQ(avatar.gender(), "female");
    EXPECT_EQ(avatar.created(), 1700);
    // Level comes from the exp part of the stats, while rank, ties, wins and losses come from sl.
    EXPECT_EQ(avatar.level(), 6);
    EXPECT_EQ(avatar.rank(), 3);
    EXPECT_EQ(avatar.ties(), 2);
    EXPECT_EQ(avatar.wins(), 9);
    EXPECT_EQ(avatar.losses(), 4);
    EXPECT_EQ(avatar.wallet()->coins(), 250);
    EXPECT_EQ(avatar.collectionItems(), (std::vector<std::string>{"egypt-1", "greek-2"}));
    EXPECT_FALSE(avatar.isFake());
    EXPECT_EQ((*avatar.rawData())["name"], "Ada");
}

TEST_F(UserAvatarTest, ARecordMissingItsStatsTakesTheDefaultsWhole) {
    struct Case {
        const char* what;
        std::optional<json> record;
        const char* error;
    };
    const Case cases[] = {
        {"no stats", json{{"uid", "42"}, {"name", "Ada"}, {"avatar", "https://pics.test/ada.png"}}, "user avatar has no stats"},
        {"null stats", json{{"uid", "42"}, {"name", "Ada"}, {"stats", nullptr}}, "user avatar has no stats"},
        {"sl but no exp",
         json{{"uid", "42"},
              {"name", "Ada"},
              {"avatar", "https://pics.test/ada.png"},
              {"gender", "female"},
              {"created", 1700},
              {"stats", {{"sl", {{"rank", 3}, {"wins", 9}}}}}},
         "cant pars uesr avatar"},
    };
    for (const Case& c : cases) {
        // Two cases expect the same text, so each has a recorder of its own; with a shared one,
        // the line from the first would satisfy the second.
        test::LogRecorder log;
        const UserAvatar avatar = read(c.record);
        EXPECT_TRUE(log.contains(c.error)) << c.what;
        EXPECT_EQ(avatar.name(), "Ada") << c.what;
        EXPECT_EQ(avatar.uid(), "42") << c.what;
        EXPECT_FALSE(avatar.isFake()) << c.what;
        EXPECT_EQ(avatar.level(), 1) << c.what;
        // The last case does supply rank 3, 9 wins, a creation time and a gender. They are dropped
        // all the same, so the defaults never mix with half of a record.
        EXPECT_EQ(avatar.rank(), 1) << c.what;
        EXPECT_EQ(avatar.wins(), 0) << c.what;
        EXPECT_EQ(avatar.created(), 1) << c.what;
        EXPECT_EQ(avatar.gender(), "male") << c.what;
        // The name stands in the picture's place: whoever loads pictures must not take it for an address.
        EXPECT_EQ(avatar.avatar(), "Ada") << c.what;
    }
}

TEST_F(UserAvatarTest, NoRecordOrNoNameMakesUpAGuest) {
    for (const std::optional<json>& record : {std::optional<json>{}, std::optional<json>{json{{"wallet", json::array()}}}}) {
        const UserAvatar avatar = read(record);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(avatar.name().rfind("Guest-", 0), 0U) << avatar.name();
        EXPECT_GT(avatar.name().size(), std::string("Guest-").size());
        // The prefix takes up positions 0 to 5, so the search starts at the first character of the
        // number.
        EXPECT_EQ(avatar.name().find('-', 6), std::string::npos) << "the number has no sign";
        EXPECT_TRUE(avatar.isFake());
        EXPECT_EQ(avatar.uid(), "");
        EXPECT_EQ(avatar.level(), 1);
        ASSERT_NE(avatar.wallet(), nullptr);
        EXPECT_EQ(avatar.wallet()->coins(), 0);
    }
}

TEST_F(UserAvatarTest, AStandInIsAMadeUpGuestWithoutAWordOfError) {
    test::LogRecorder log;
    UserAvatar avatar;
    avatar.initStandIn(random);
    EXPECT_EQ(avatar.name().rfind("Guest-", 0), 0U) << avatar.name();
    EXPECT_TRUE(avatar.isFake());
    EXPECT_EQ(avatar.uid(), "");
    EXPECT_EQ(avatar.level(), 1);
    ASSERT_NE(avatar.wallet(), nullptr);
    EXPECT_EQ(avatar.wallet()->coins(), 0);
    // Lines of other levels are allowed. This is what sets a requested guest apart from a record
    // that failed to read.
    for (const test::LogRecorder::Line& line : log.lines()) EXPECT_NE(line.level, "ERROR") << line.message;
}

}  // namespace
}  // namespace rez
