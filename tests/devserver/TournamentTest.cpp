#include <gtest/gtest.h>

#include <set>

#include "devserver/BotOpponent.hpp"
#include "devserver/GameServerFixture.hpp"
#include "devserver/TournamentBracket.hpp"

namespace rez::test {
namespace {

using Bracket = devserver::TournamentBracket;

/// A tournament over loopback: the player's game scripted frame by frame against the server's bracket, on the
/// virtual clock.
class TournamentTest : public GameServerFixture {
protected:
    static constexpr int SPHINX_CUP = 6;
    static constexpr std::int64_t FEE = 200;
    static constexpr std::int64_t PRIZE = 1200;
    static std::int64_t idOf(const Login& login) { return std::stoll(login.uid); }
    /// What level 3, where the first tournament opens, takes.
    static constexpr std::int64_t XP_OF_LEVEL_3 = 200;
    static constexpr std::int64_t STEP_MS = 100;

    struct Frame {
        std::int64_t atMs;
        nlohmann::json frame;
    };

    void SetUp() override {
        GameServerFixture::SetUp();
        // The bot that meets the player resigns at once, unless a test says otherwise.
        style.think = {300, 300};
        style.ready = {500, 500};
        style.worsePlayChance = 0;
        style.longPauseChance = 0;
        style.resignAfterSteps = 0;
        server.setBotFactory(devserver::botOpponents(backend.assets(), style, 7));
    }

    Login tournamentPlayer() {
        Login player = login();
        EXPECT_EQ(backend.admin({{"grant_xp", {{"uid", player.uid}, {"xp", XP_OF_LEVEL_3}}}}).status, 200);
        return player;
    }

    devserver::ApiReply join(const Login& player, int location = SPHINX_CUP) {
        return call("jt", player.session, {{"loc", location}});
    }

    nlohmann::json tournamentLoginFrame(const std::string& uid, const std::string& tid, const std::string& user = {}) {
        return {{"t", "login"},
                {"user", "user-" + (user.empty() ? uid : user)},
                {"password", ""},
                {"zone", "Rezavovov"},
                {"params", {{"type", "tournament"}, {"tid", tid}, {"uid", uid}}}};
    }

    /// The seven rooms the player is joined to after its login, by their position.
    std::map<int, nlohmann::json> enterTournament(TableClient& client, const Login& player, const std::string& tid) {
        client.sendFrame(tournamentLoginFrame(player.uid, tid));
        EXPECT_FALSE(await(client, "login").is_null());
        std::map<int, nlohmann::json> rooms;
        for (int i = 0; i < Bracket::ROOMS; ++i) {
            nlohmann::json joined = await(client, "room_joined");
            if (joined.is_null()) break;
            rooms[joined["room"]["vars"]["pos"].get<int>()] = joined["room"];
        }
        EXPECT_EQ(rooms.size(), 7u);
        return rooms;
    }

    /// Runs the virtual clock in small steps until `done` holds for what the player has heard, or `maxMs` pass.
    bool runUntil(TableClient& client, const std::function<bool()>& done, std::int64_t maxMs) {
        for (std::int64_t ran = 0; ran <= maxMs; ran += STEP_MS) {
            for (int i = 0; i < 3; ++i) {
                server.poll();
                client.poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            while (!client.inbox.empty()) {
                heard.push_back({clock.epochMs(), std::move(client.inbox.front())});
                client.inbox.pop_front();
            }
            if (done()) return true;
            clock.advance(STEP_MS);
        }
        return false;
    }
    /// The frames heard since `from` that match.
    std::vector<const Frame*> heardSince(std::size_t from, const std::string& type, const std::string& cmd = {}) const {
        std::vector<const Frame*> found;
        for (std::size_t i = from; i < heard.size(); ++i) {
            const nlohmann::json& f = heard[i].frame;
            if (f.value("t", "") == type && (cmd.empty() || f.value("cmd", "") == cmd)) found.push_back(&heard[i]);
        }
        return found;
    }
    /// Waits for the next frame of that kind from the room, heard after `from`; its index in `heard`, or -1.
    long awaitFrom(TableClient& client, std::size_t from, const std::string& type, const std::string& cmd, int room,
                   std::int64_t maxMs = 120'000) {
        long index = -1;
        runUntil(
            client,
            [&] {
                for (std::size_t i = from; i < heard.size(); ++i) {
                    const nlohmann::json& f = heard[i].frame;
                    const int source = f.contains("room") && f["room"].is_number_integer() ? f["room"].get<int>()
                                       : f.contains("room") && f["room"].is_object()       ? f["room"].value("id", 0)
                                                                                           : 0;
                    if (f.value("t", "") == type && (cmd.empty() || f.value("cmd", "") == cmd) && source == room) {
                        index = static_cast<long>(i);
                        return true;
                    }
                }
                return false;
            },
            maxMs);
        return index;
    }

    static int seatOf(const nlohmann::json& room, const std::string& uid) {
        if (room["vars"].value("uid0", "") == uid) return 0;
        if (room["vars"].value("uid1", "") == uid) return 1;
        return -1;
    }

    /// Plays the player's match in `room` from its "match.ready" on: ready after the countdown, as the game is, then
    /// resigning when `resign`, else waiting for the bot to give up. The "match.end" it got.
    nlohmann::json playMatch(TableClient& client, int room, bool resign) {
        const long ready = awaitFrom(client, heard.size(), "ext", "match.ready", room);
        EXPECT_GE(ready, 0) << "room " << room;
        if (ready < 0) return nullptr;
        EXPECT_FALSE(heard[static_cast<std::size_t>(ready)].frame["params"].contains("lid")) << "the room names the layout";
        const long countdown = awaitFrom(client, static_cast<std::size_t>(ready), "ext", "match.countdown", room);
        EXPECT_GE(countdown, 0) << "the countdown comes without the game's ready";
        // Until the game is ready the match does not start, however long that takes.
        EXPECT_LT(awaitFrom(client, static_cast<std::size_t>(countdown), "ext", "match.start", room,
                            devserver::GameServer::COUNTDOWN_MS + 1'000),
                  0);
        client.ext("match.ready");
        const long start = awaitFrom(client, static_cast<std::size_t>(countdown), "ext", "match.start", room);
        EXPECT_GE(start, 0);
        if (resign) client.ext("match.resign");
        const long end = awaitFrom(client, static_cast<std::size_t>(start), "ext", "match.end", room);
        EXPECT_GE(end, 0);
        return end >= 0 ? heard[static_cast<std::size_t>(end)].frame : nullptr;
    }

    /// The player's whole tournament: wins every round before `loseIn` (0 the quarter-final, 3 none) and resigns
    /// that one. The position of each room the player played in.
    std::vector<int> playTournament(TableClient& client, const Login& player, const std::string& tid, int loseIn) {
        std::map<int, nlohmann::json> rooms = enterTournament(client, player, tid);
        int pos = -1;
        for (const auto& [at, room] : rooms) {
            if (seatOf(room, player.uid) >= 0) pos = at;
        }
        std::vector<int> played;
        for (int round = 0; pos >= 0; ++round) {
            played.push_back(pos);
            const int roomId = rooms[pos]["id"];
            const nlohmann::json end = playMatch(client, roomId, round == loseIn);
            if (end.is_null()) break;
            const bool won = end["params"].value("wuid", "") == player.uid;
            EXPECT_EQ(won, round != loseIn) << "round " << round;
            if (!won || pos == 6) break;
            // The winner is seated in the next room by a join that shows his seat, then an entry for the map.
            const int next = pos < 4 ? 4 + pos / 2 : 6;
            const int roomOfNext = rooms[next]["id"];
            const std::size_t since = heard.size();
            const long joined = awaitFrom(client, since, "room_joined", "", roomOfNext, 10'000);
            EXPECT_GE(joined, 0) << "no seat in room " << next;
            if (joined < 0) break;
            const nlohmann::json& room = heard[static_cast<std::size_t>(joined)].frame["room"];
            EXPECT_EQ(seatOf(room, player.uid), pos < 4 ? pos % 2 : pos - 4) << "the upper feeder takes seat 0";
            EXPECT_GE(awaitFrom(client, static_cast<std::size_t>(joined), "user_entered", "", roomOfNext, 1'000), 0);
            pos = next;
        }
        return played;
    }

    devserver::BotStyle style;
    std::vector<Frame> heard;
};

TEST_F(TournamentTest, AJoinedPlayerIsSeatedWithSevenBotsAndJoinedToAllSevenRooms) {
    const Login player = tournamentPlayer();
    const devserver::ApiReply reply = join(player);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    const std::string tid = reply.body["d"].value("tid", "");
    EXPECT_GE(tid.size(), 32u) << "a tournament id nobody can guess";
    EXPECT_TRUE(reply.body["d"]["host"].is_number_integer());
    EXPECT_EQ(call("ggs", player.session, {{"h", reply.body["d"]["host"]}}).status, 200);

    auto client = connect();
    std::map<int, nlohmann::json> rooms = enterTournament(*client, player, tid);
    std::set<int> ids;
    std::set<std::string> uids;
    int seated = 0;
    for (const auto& [pos, room] : rooms) {
        ids.insert(room["id"].get<int>());
        EXPECT_EQ(room["vars"]["pos"], pos);
        EXPECT_FALSE(room["vars"].value("sid", "").empty());
        const bool mine = seatOf(room, player.uid) >= 0;
        seated += mine ? 1 : 0;
        EXPECT_EQ(room["spectators"], mine ? 0 : 1) << "a spectator of the rooms he does not play in";
        if (pos < 4) {
            uids.insert(room["vars"].value("uid0", ""));
            uids.insert(room["vars"].value("uid1", ""));
        } else {
            EXPECT_EQ(room["vars"].value("uid0", "x"), "") << "later rooms wait for their winners";
        }
    }
    EXPECT_EQ(ids.size(), 7u);
    EXPECT_FALSE(ids.contains(0));
    EXPECT_EQ(seated, 1);
    EXPECT_EQ(uids.size(), 8u);

    // The profiles of the seven others are served as the map asks for them.
    uids.erase(player.uid);
    for (const std::string& uid : uids) {
        const devserver::ApiReply profile = call("gua", player.session, {{"u", {uid}}});
        ASSERT_EQ(profile.body["d"]["u"].size(), 1u) << uid;
        EXPECT_FALSE(profile.body["d"]["u"][0].value("name", "").empty());
        EXPECT_TRUE(profile.body["d"]["u"][0]["stats"]["exp"].contains("level"));
    }

    // The other rooms play out under the player's eyes: starts, gold cards or stuck players, and named winners.
    std::set<int> others(ids);
    for (const auto& [pos, room] : rooms) {
        if (seatOf(room, player.uid) >= 0 || pos >= 4) others.erase(room["id"].get<int>());
    }
    runUntil(
        *client,
        [&] {
            std::set<int> ended;
            for (const Frame* f : heardSince(0, "ext", "match.end")) ended.insert(f->frame["room"].get<int>());
            return std::includes(ended.begin(), ended.end(), others.begin(), others.end());
        },
        90'000);
    for (const int room : others) {
        bool started = false, stepped = false, ended = false;
        for (const Frame& f : heard) {
            if (f.frame.value("t", "") != "ext" || f.frame["room"] != room) continue;
            const std::string cmd = f.frame.value("cmd", "");
            const nlohmann::json& params = f.frame["params"];
            if (cmd == "match.start") started = true;
            if (cmd == "match.step") {
                EXPECT_TRUE(started) << "a step before the start";
                EXPECT_TRUE(params.contains("uid"));
                EXPECT_TRUE(params.contains("goldenCardsNum") || params.contains("stuck")) << params.dump();
                stepped = true;
            }
            if (cmd == "match.end") {
                ended = true;
                EXPECT_TRUE(uids.contains(params.value("wuid", ""))) << "a tie too gets a named winner: " << params.dump();
            }
        }
        EXPECT_TRUE(started && stepped && ended) << "room " << room;
    }
}

/// Where the player goes out, and what the books then hold.
class TournamentRoundTest : public TournamentTest, public ::testing::WithParamInterface<int> {};

TEST_P(TournamentRoundTest, TakesTheFeeOnceAndPaysThePrizeOnlyForTheFinal) {
    const int loseIn = GetParam();
    const Login player = tournamentPlayer();
    const std::int64_t before = coins(player);
    const devserver::ApiReply reply = join(player);
    ASSERT_EQ(reply.status, 200);
    auto client = connect();
    const std::vector<int> played = playTournament(*client, player, reply.body["d"]["tid"], loseIn);
    ASSERT_EQ(played.size(), static_cast<std::size_t>(std::min(loseIn, 2) + 1));
    EXPECT_LT(played[0], 4);
    if (played.size() > 1) {
        EXPECT_EQ(played[1], 4 + played[0] / 2);
    }
    if (played.size() > 2) {
        EXPECT_EQ(played[2], 6);
    }

    const std::int64_t prize = loseIn == 3 ? PRIZE : 0;
    EXPECT_EQ(books.journalCoins(idOf(player), "entrance_fee"), -FEE);
    EXPECT_EQ(books.journalCoins(idOf(player), "tournament_prize"), prize);
    EXPECT_EQ(coins(player), before - FEE + prize);
    EXPECT_EQ(books.journalCoinsTotal(idOf(player)), coins(player) - 1000) << "the journal holds every coin";
    EXPECT_FALSE(eventOf(poll(player), "upd_wt").is_null()) << "the wallet is to be read again";
}

std::string roundName(const ::testing::TestParamInfo<int>& info) {
    static const char* const NAMES[] = {"LosesTheQuarterFinal", "LosesTheSemiFinal", "LosesTheFinal", "WinsTheCup"};
    return NAMES[info.param];
}

INSTANTIATE_TEST_SUITE_P(Rounds, TournamentRoundTest, ::testing::Values(0, 1, 2, 3), roundName);

TEST_F(TournamentTest, TheNextRoundIsReadyNoSoonerThanThreeSecondsAfterTheWin) {
    const Login player = tournamentPlayer();
    auto client = connect();
    std::map<int, nlohmann::json> rooms = enterTournament(*client, player, join(player).body["d"]["tid"]);
    int pos = 0;
    for (const auto& [at, room] : rooms) {
        if (seatOf(room, player.uid) >= 0) pos = at;
    }
    // Nothing of the player's room comes before the map has had its time.
    const int roomId = rooms[pos]["id"];
    EXPECT_LT(awaitFrom(*client, 0, "ext", "match.ready", roomId, Bracket::FIRST_READY_MS - STEP_MS), 0);
    const nlohmann::json end = playMatch(*client, roomId, false);
    ASSERT_FALSE(end.is_null());
    const std::size_t won = heard.size();
    const int next = rooms[4 + pos / 2]["id"];
    EXPECT_LT(awaitFrom(*client, won, "ext", "match.ready", next, 3'000), 0) << "the game moves on to the next round at 3 s";
    EXPECT_GE(awaitFrom(*client, won, "ext", "match.ready", next, 120'000), 0);
}

TEST_F(TournamentTest, TheGameServerAdmitsOnlyThePlayerWhoJoinedAndOnlyOnce) {
    const Login player = tournamentPlayer();
    const Login stranger = tournamentPlayer();
    const std::int64_t before = coins(player);
    const std::string tid = join(player).body["d"]["tid"];
    const auto refused = [&](const nlohmann::json& frame) {
        auto client = connect();
        client->sendFrame(frame);
        nlohmann::json answer = await(*client, "login_error");
        EXPECT_FALSE(receives(*client, "room_joined"));
        return !answer.is_null();
    };
    EXPECT_TRUE(refused(tournamentLoginFrame(stranger.uid, tid))) << "another player with the right id";
    EXPECT_TRUE(refused(tournamentLoginFrame(player.uid, tid, stranger.uid))) << "the user name of another player";
    EXPECT_TRUE(refused(tournamentLoginFrame(player.uid, tid + "0"))) << "an id that was never issued";
    EXPECT_TRUE(refused(tournamentLoginFrame(player.uid, ""))) << "no id";
    EXPECT_EQ(coins(player), before) << "nothing is taken before the seating";

    auto client = connect();
    EXPECT_EQ(enterTournament(*client, player, tid).size(), 7u);
    EXPECT_TRUE(refused(tournamentLoginFrame(player.uid, tid))) << "an id admits once";

    // The back end refuses what no tournament can be: another kind of location, one not open yet, an empty wallet.
    EXPECT_EQ(join(player, EGYPT).status, 400);
    EXPECT_EQ(join(login()).status, 403) << "the cup opens at level 3";
    EXPECT_EQ(join(player, 7).status, 403);
    books.addCoins(idOf(stranger), -coins(stranger));
    EXPECT_EQ(join(stranger).status, 403);
}

TEST_F(TournamentTest, FailedJoinsTakeNothingAndPlayAgainStartsAFreshTournament) {
    const Login player = tournamentPlayer();
    const std::int64_t before = coins(player);
    // A back end that fails the join books nothing; a game server that cannot seat the player takes no fee.
    backend.admin({{"status", 503}, {"method", "jt"}});
    EXPECT_EQ(join(player).status, 503);
    backend.admin({{"game_server", {{"join_error", true}}}});
    {
        auto client = connect();
        client->sendFrame(tournamentLoginFrame(player.uid, join(player).body["d"]["tid"]));
        EXPECT_FALSE(await(*client, "login").is_null());
        EXPECT_FALSE(await(*client, "room_join_error").is_null());
    }
    EXPECT_EQ(coins(player), before);

    // Lost on the map: the connection goes, the fee stays taken, and the next tournament is a new one.
    auto client = connect();
    std::map<int, nlohmann::json> first = enterTournament(*client, player, join(player).body["d"]["tid"]);
    backend.admin({{"game_server", {{"drop", "kick"}, {"uid", player.uid}}}});
    EXPECT_FALSE(await(*client, "bye").is_null());
    EXPECT_EQ(coins(player), before - FEE);

    // Play Again after a finished tournament: a new "jt" and a login on a fresh connection, and after a logout on
    // the same one.
    client = connect();
    playTournament(*client, player, join(player).body["d"]["tid"], 0);
    client->sendFrame({{"t", "logout"}});
    EXPECT_FALSE(await(*client, "logout").is_null());
    std::map<int, nlohmann::json> again = enterTournament(*client, player, join(player).body["d"]["tid"]);
    for (const auto& [pos, room] : again) EXPECT_NE(room["id"], first[pos]["id"]) << "new rooms for a new tournament";
    EXPECT_EQ(coins(player), before - 3 * FEE);
    EXPECT_EQ(books.journalCoinsTotal(idOf(player)), coins(player) - 1000);
}

}  // namespace
}  // namespace rez::test
