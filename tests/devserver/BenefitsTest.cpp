/*
 * Checks the two offers that the back end serves over its REST paths, the social login bonus and
 * the video reward. Each test logs in through the fixture, reads an offer, changes the state
 * behind it by a social login, a taken reward or a clock step, and reads it again. Expected
 * amounts come from the loaded design, so editing the design data doesn't break them.
 */
#include <algorithm>
#include <map>

#include "devserver/BackendFixture.hpp"
#include "devserver/Benefits.hpp"

namespace rez::test {
namespace {

using BenefitsTest = BackendFixture;
using Type = nlohmann::json::value_t;

// The game imports these replies into fixed types and reports any member of another type as an error.
void expectTypes(const nlohmann::json& d, const std::map<std::string, Type>& types) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(d.is_object());
    // Equal sizes together with the lookup of each key below mean that the reply holds exactly
    // these members, so an extra one fails too.
    EXPECT_EQ(d.size(), types.size()) << d.dump();
    for (const auto& [key, type] : types) {
        // Must come before `d[key]`, since indexing a const object by a missing key is undefined.
        ASSERT_TRUE(d.contains(key)) << key;
        // Whole numbers of the design are never negative; either integer kind is the one type the game reads.
        const Type actual = d[key].type() == Type::number_unsigned ? Type::number_integer : d[key].type();
        EXPECT_EQ(actual, type) << key << " in " << d.dump();
    }
}

TEST_F(BenefitsTest, SocialLoginOfferPromisesTheBonusToGuestsOnly) {
    const Login guest = login();
    const devserver::ApiReply offer = rest("/facebook/benefits", guest.session);
    ASSERT_EQ(offer.status, 200);
    const nlohmann::json& d = offer.body["d"];
    expectTypes(d, {{"filter", Type::string},
                    {"popup_title", Type::string},
                    {"popup_content", Type::string},
                    {"bonus", Type::number_integer},
                    {"show_popup", Type::boolean},
                    {"show_popup_after", Type::number_integer},
                    {"button_text", Type::string}});
    EXPECT_EQ(d["bonus"], backend.design().socialLoginBonusCoins());
    EXPECT_TRUE(d["show_popup"].get<bool>());
    EXPECT_NE(d["popup_content"].get<std::string>().find("{}"), std::string::npos) << "the last line shows the bonus";

    // The first argument is an account name, which the fixture signs into a token; the guest's
    // token goes along as "gt".
    const Login social = socialLogin("social-token", guest.token);
    // Copied, not bound by reference, because the reply is a temporary that is gone after this
    // statement.
    const nlohmann::json after = rest("/facebook/benefits", social.session).body["d"];
    EXPECT_EQ(after["bonus"], 0);
    EXPECT_FALSE(after["show_popup"].get<bool>());
}

TEST_F(BenefitsTest, VideoOfferWaitsForTheNextIntervalOnceItsRewardIsTaken) {
    const Login player = login();
    const std::int64_t interval = backend.design().videoIntervalMs();
    clock.advance(interval / 3);
    const devserver::ApiReply offer = rest("/videoads/benefits", player.session);
    ASSERT_EQ(offer.status, 200);
    const nlohmann::json& d = offer.body["d"];
    expectTypes(d, {{"enabled", Type::boolean},
                    {"time_to_next_video", Type::number_integer},
                    {"bonus", Type::number_integer},
                    {"popup_title", Type::string},
                    {"popup_content", Type::string},
                    {"button_text", Type::string},
                    {"image", Type::string},
                    {"id", Type::string}});
    EXPECT_EQ(d["time_to_next_video"], 0);
    EXPECT_EQ(d["bonus"], backend.design().videoBonusCoins());

    // Marks the reward as taken directly in the books, under the key derived from the offer's id,
    // so no claim request is needed.
    books.markTaken(std::stoll(player.uid), devserver::Benefits::takenKey(d["id"]));
    const nlohmann::json taken = rest("/videoads/benefits", player.session).body["d"];
    EXPECT_EQ(taken["id"], d["id"]);
    // Intervals are counted from the epoch, not from when the reward was taken. With an interval
    // of 9,000 ms and a clock at 21,000, the remainder is 3,000 and 6,000 ms are left.
    const std::int64_t untilNext = interval - (clock.epochMs() % interval);
    // Rounds up to whole seconds: 1,500 ms gives 2, so a client that waits this long never asks
    // too early.
    EXPECT_EQ(taken["time_to_next_video"], (untilNext + 999) / 1000);

    // Lands exactly on the boundary, which already belongs to the next interval and so has a new
    // id.
    clock.advance(untilNext);
    const nlohmann::json next = rest("/videoads/benefits", player.session).body["d"];
    EXPECT_NE(next["id"], d["id"]);
    EXPECT_EQ(next["time_to_next_video"], 0);
}

TEST_F(BenefitsTest, OffersNeedALiveSessionAndCarryTheServerEvents) {
    const Login player = login();
    for (const char* path : {"/facebook/benefits", "/videoads/benefits"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(rest(path, {}).status, 401);
        EXPECT_EQ(rest(path, "unknown").status, 401);
        // Pushed anew for each path, after the refused calls, so each offer has an event of its
        // own to deliver.
        backend.pushEvent(std::stoll(player.uid), {{"t", "upd_ui"}});
        const std::vector<std::string> types = eventTypes(rest(path, player.session));
        // Searches the list instead of comparing it whole, so other events in the reply do no
        // harm.
        EXPECT_NE(std::find(types.begin(), types.end(), "upd_ui"), types.end());
    }
}

}  // namespace
}  // namespace rez::test
