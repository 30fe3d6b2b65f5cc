/*
 * Checks who comes back from a login and what it costs: which player a social or guest token leads
 * to, when the social bonus is paid, and which tokens are refused. The tests log in through the
 * fixture, then compare the reply with the wallet and with the journal in books, so a login is
 * right only when the coins agree too. The same tokens are sent again on purpose, since most rules
 * here are about the second login and not the first. The tutorial tests then follow steps from a
 * signed batch into the feature list of a later login.
 */
#include <algorithm>
#include <set>

#include "devserver/BackendFixture.hpp"

namespace rez::test {
namespace {

using LoginsTest = BackendFixture;

TEST_F(LoginsTest, SocialAccountKeepsItsPlayerWithANewSessionEachTime) {
    const devserver::ApiReply first = socialCall("social-token-1");
    ASSERT_EQ(first.status, 200);
    // A reference into first, so first has to stay alive and unchanged while the later logins are
    // compared with it.
    const nlohmann::json& d = first.body["d"];
    EXPECT_TRUE(d["is_new"].get<bool>());
    EXPECT_TRUE(d["uid"].is_string());
    EXPECT_EQ(d["config"]["game_actions"].size(), 14U);

    // The uid is what ties the logins together; session and secret have to be new each time.
    const Login again = socialLogin("social-token-1");
    EXPECT_EQ(again.uid, d["uid"]);
    EXPECT_NE(again.session, d["s"]);
    EXPECT_NE(again.secret, d["secret"]);
    EXPECT_FALSE(socialCall("social-token-1").body["d"]["is_new"].get<bool>());
    // A first social login pays its bonus once, booked in the journal like every other coin.
    const std::int64_t bonus = backend.design().socialLoginBonusCoins();
    // The token has logged in three times by now, so a bonus paid per login would show as three.
    // The journal total is the bonus alone: the starting coins are in the wallet but not in that
    // sum.
    EXPECT_EQ(coins(again), backend.design().startingCoins() + bonus);
    EXPECT_EQ(books.journalCoinsTotal(std::stoll(again.uid)), bonus);
    EXPECT_NE(socialLogin("social-token-2").uid, again.uid);
}

TEST_F(LoginsTest, GuestTokenHandsTheGuestOverToTheSocialAccountOnce) {
    const Login guest = login();
    // The guest plays before the link, and the coins are read only after the batch, so whatever
    // the action does to the wallet is already in the amount compared below.
    ASSERT_EQ(call("sud", guest.session, signedBatch(guest, pack({record("game_action", {{"action", "s10"}})}))).status, 200);
    const std::int64_t guestCoins = coins(guest);

    const devserver::ApiReply linked = socialCall("social-token", guest.token);
    ASSERT_EQ(linked.status, 200);
    EXPECT_EQ(linked.body["d"]["uid"], guest.uid);
    EXPECT_FALSE(linked.body["d"]["is_new"].get<bool>());
    EXPECT_EQ(coins(guest), guestCoins + backend.design().socialLoginBonusCoins());
    // The wallet changed outside a batch: the game hears of it on its next call.
    const std::vector<std::string> news = eventTypes(call("gse", linked.body["d"]["s"]));
    // Other events may wait in the same reply, so the test looks for this one instead of comparing
    // the whole list.
    EXPECT_NE(std::find(news.begin(), news.end(), "upd_wt"), news.end());

    // Relogins bring no guest token and no second bonus.
    EXPECT_EQ(socialLogin("social-token").uid, guest.uid);
    EXPECT_EQ(coins(guest), guestCoins + backend.design().socialLoginBonusCoins());

    struct Case {
        const char* name;
        nlohmann::json guestToken;
    };
    // A guest token that cannot be handed over does not refuse the login. Each row still answers
    // 200, but with a new player, and the first row shows that a guest goes to one social account
    // only.
    const Case freshPlayers[] = {
        {"guest already taken over by another social account", guest.token},
        {"guest token nobody was given", "made-up"},
        {"empty guest token", ""},
    };
    // Starts with the guest's uid, so the insert in the loop fails both when a login returns the
    // guest and when two rows share a player.
    std::set<std::string> uids = {guest.uid};
    int index = 0;
    for (const Case& scenario : freshPlayers) {
        // Each row needs a social account of its own, "other-social-0" to "other-social-2"; a name
        // used twice would come back with is_new false.
        const devserver::ApiReply reply = socialCall("other-social-" + std::to_string(index++), scenario.guestToken);
        ASSERT_EQ(reply.status, 200) << scenario.name;
        EXPECT_TRUE(reply.body["d"]["is_new"].get<bool>()) << scenario.name;
        EXPECT_TRUE(uids.insert(reply.body["d"]["uid"].get<std::string>()).second) << scenario.name;
    }
    // The guest token itself still logs in as the same player.
    EXPECT_EQ(login(guest.token).uid, guest.uid);
}

TEST_F(LoginsTest, RefusedSocialLogins) {
    struct Case {
        const char* name;
        nlohmann::json data;
        int status;
    };
    // A missing or unusable social token is 401, a request of the wrong shape is 400. The 400 rows
    // with "t" send the bare word "social", which is itself no valid token, so the shape has to be
    // checked before the token.
    const Case cases[] = {
        {"no token", {{"cid", "c"}, {"gt", nullptr}}, 401},
        {"empty token", {{"cid", "c"}, {"t", ""}}, 401},
        {"token not a text", {{"cid", "c"}, {"t", 42}}, 401},
        {"guest token not a text or null", {{"cid", "c"}, {"t", "social"}, {"gt", 7}}, 400},
        {"no client id", {{"t", "social"}}, 400},
        {"no data", nlohmann::json::array(), 400},
    };
    for (const Case& scenario : cases) {
        EXPECT_EQ(call("fbl", {}, scenario.data).status, scenario.status) << scenario.name;
    }
}

TEST_F(LoginsTest, OnlyTheSocialNetworksOwnLiveTokensLogIn) {
    const Login first = socialLogin("account-1");
    EXPECT_EQ(socialLogin("account-1").uid, first.uid) << "every login brings a new token for the same account";

    const std::string good = socialToken("account-1");
    // A token is its claims, a dot and its signature. Cutting up to the dot and from the dot on
    // gives two halves that join into a well-formed token again.
    const std::size_t dot = good.find('.');
    // The claims of another account under the first token's signature.
    const std::string other = socialToken("account-2");
    std::string flipped = good;
    // Guarantees a different last character at the same length: a final "0" becomes "1", and
    // anything else, such as "a" or "1", becomes "0".
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string token;
    };
    // Each row spoils one property of a token and leaves the rest as it was, so a row that gets
    // through points at the check that failed. The last two are correctly signed and lack only a
    // claim.
    const Case refused[] = {
        {"signed with another secret", socialToken("account-1", 60 * DAY_MS, "another-secret-of-32-characters!")},
        {"claims changed after signing", other.substr(0, other.find('.')) + good.substr(dot)},
        {"signature changed", flipped},
        {"no signature", good.substr(0, dot)},
        {"a bare word", "social"},
        {"expired", socialToken("account-1", -1)},
        {"no account", SignedToken::sign({{"exp", clock.epochMs() + DAY_MS}}, SOCIAL_SECRET)},
        {"no expiry", SignedToken::sign({{"sub", "account-1"}}, SOCIAL_SECRET)},
    };
    for (const Case& scenario : refused) {
        EXPECT_EQ(socialTokenCall(scenario.token).status, 401) << scenario.name;
    }

    // A token that was good runs out with its time.
    const std::string shortLived = socialToken("account-1", 1000);
    EXPECT_EQ(socialTokenCall(shortLived).status, 200);
    // The token lives 1000 ms and the clock moves by exactly that much, so the moment of expiry
    // already counts as expired.
    clock.advance(1000);
    EXPECT_EQ(socialTokenCall(shortLived).status, 401);
    EXPECT_EQ(books.journalCoinsTotal(std::stoll(first.uid)), backend.design().socialLoginBonusCoins())
        << "refused logins pay nothing";
}

TEST_F(LoginsTest, EachLoginBringsTheLoadingTipsOnce) {
    const Login first = login();
    // Logs in again before anything was fetched, so tips that were added instead of replaced would
    // arrive as two events.
    login(first.token);
    const devserver::ApiReply reply = call("gse", first.session);
    ASSERT_EQ(eventTypes(reply), (std::vector<std::string>{"upd_lt"})) << "a second login replaces the waiting tips";
    const nlohmann::json& tips = reply.body["e"][0]["d"]["tips"];
    EXPECT_EQ(tips, backend.design().loadingTips());
    EXPECT_FALSE(tips.empty());
    // Fetching takes the events out of the queue, so the same call right afterwards has nothing to
    // bring.
    EXPECT_TRUE(eventTypes(call("gse", first.session)).empty());
}

}  // namespace
}  // namespace rez::test

namespace rez::test {
namespace {

class TutorialProgressTest : public BackendFixture {
protected:
    // Returns a copy of the feature, or null when the list has none. The at() calls throw on a
    // reply without a config, so a refused login cannot pass for a missing tutorial.
    static nlohmann::json tutorialOf(const devserver::ApiReply& login) {
        for (const auto& feature : login.body.at("d").at("config").at("features")) {
            if (feature.value("id", "") == "tutorial") return feature;
        }
        return nullptr;
    }
    /// The tutorial feature of a guest login, with the guest's token or as a new guest.
    nlohmann::json tutorialAtLogin(const std::string& token = {}) {
        nlohmann::json data = {
            {"cid", "client"}, {"device_os_type", "linux"}, {"device_type", "desktop"}, {"device_model", "pc"}};
        // Without a token the key is left out altogether, which makes the login that of a new
        // guest.
        if (!token.empty()) data["t"] = token;
        return tutorialOf(call("gstl", {}, data));
    }
};

TEST_F(TutorialProgressTest, TheStepsAPlayerDidComeBackDoneAtItsNextLoginsAndTheSwitchTurnsTheTutorialOff) {
    const Login player = login();
    // The unknown step travels with two real ones: it must neither refuse the batch nor keep the
    // others from being booked.
    const devserver::ApiReply booked = call("sud", player.session,
                                            signedBatch(player, pack({record("tutorial_step", {{"id", "getAllGoldsFirstGame"}}),
                                                                      record("tutorial_step", {{"id", "pickCard"}}),
                                                                      record("tutorial_step", {{"id", "nonsense"}})})));
    ASSERT_EQ(booked.status, 200);

    const nlohmann::json tutorial = tutorialAtLogin(player.token);
    // Stops here if the feature was not found, because the lines below index into it as an object.
    ASSERT_TRUE(tutorial.is_object());
    EXPECT_TRUE(tutorial["enabled"]) << "new players are led through the tutorial";
    const nlohmann::json& steps = tutorial["settings"]["steps"];
    EXPECT_TRUE(steps["getAllGoldsFirstGame"]["completed"]);
    EXPECT_TRUE(steps["pickCard"]["completed"]);
    // A step not yet done is still listed, with completed false.
    EXPECT_FALSE(steps["displays_your_opponent_gc"]["completed"]);
    EXPECT_FALSE(steps.contains("nonsense")) << "only the design's steps are remembered";
    EXPECT_FALSE(tutorialAtLogin()["settings"]["steps"]["pickCard"]["completed"]) << "another player starts afresh";
    EXPECT_EQ(tutorial["settings"]["popup_timeout"], 1);

    // The switch reaches a player who already has progress, at the next login. The feature stays
    // in the list and only its enabled flag changes.
    backend.setTutorialEnabled(false);
    EXPECT_FALSE(tutorialAtLogin(player.token)["enabled"]);
}

}  // namespace
}  // namespace rez::test
