#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devserver/BackendFixture.hpp"
#include "devserver/GameServer.hpp"
#include "devserver/SpreadTally.hpp"
#include "engine/net/TcpConnection.hpp"
#include "engine/net/gameserver/GameServerFrames.hpp"
#include "rules/Position.hpp"
#include "rules/Solver.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::test {

/// A game as the game server sees it: a TCP connection that the test scripts frame by frame.
class TableClient : public Owner {
public:
    explicit TableClient(int port) {
        _connection.events().listen(*this, TcpEvent::RECEIVED, [this](const TcpReceived& received) {
            std::vector<nlohmann::json> frames;
            if (!_reader.feed(received.bytes, frames)) faulty = true;
            for (auto& frame : frames) inbox.push_back(std::move(frame));
        });
        _connection.events().listen(*this, TcpEvent::ENDED, [this] { ended = true; });
        _connection.connect("127.0.0.1", static_cast<std::uint16_t>(port));
    }

    void poll() { _connection.poll(); }
    bool connected() const { return _connection.connected(); }
    void sendFrame(const nlohmann::json& frame) {
        const auto bytes = GameServerFrames::encode(frame);
        ASSERT_TRUE(bytes.has_value());
        sendBytes(*bytes);
    }
    void sendBytes(const std::vector<std::uint8_t>& bytes) { _connection.send(bytes); }
    void ext(const std::string& cmd, nlohmann::json params = nlohmann::json::object()) {
        sendFrame({{"t", "ext"}, {"cmd", cmd}, {"params", std::move(params)}});
    }
    void close() { _connection.close(); }

    std::deque<nlohmann::json> inbox;
    bool ended = false;
    bool faulty = false;

private:
    TcpConnection _connection;
    GameServerFrames::Reader _reader;
};

/// The back end with its game server on loopback. The test runs the server's passes itself, so that the virtual
/// clock alone decides what is due.
class GameServerFixture : public BackendFixture {
protected:
    static constexpr int EGYPT = 1;
    static constexpr std::int64_t FEE = 100;
    /// The prize of Egypt Live less its tip of ten percent.
    static constexpr std::int64_t PAYOUT = 162;

    struct Player {
        Login login;
        std::unique_ptr<TableClient> client;
        std::string matchingId;
        std::string token;
        std::string opponent;
        std::int64_t id() const { return std::stoll(login.uid); }
    };

    devserver::GameServer server{backend};
    int port = 0;

    void SetUp() override {
        backend.assets().serveFrom(REZ_BUILT_ASSETS);
        backend.serveAt("http://127.0.0.1:1");
        port = server.listen(0);
        ASSERT_GT(port, 0);
    }

    /// Server passes and client polls until `done` holds or about two seconds of real time pass.
    bool pumpUntil(const std::function<bool()>& done, std::vector<TableClient*> clients = {}) {
        for (int i = 0; i < 400; ++i) {
            if (done()) return true;
            server.poll();
            for (TableClient* client : clients) client->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    /// Server passes for a moment of real time, so that what the clients sent has arrived and been handled.
    void settle() {
        for (int i = 0; i < 30; ++i) {
            server.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void advance(std::int64_t ms) {
        clock.advance(ms);
        server.poll();
    }

    /// The player's game goes away without a word, and the time its seat is kept runs out.
    void dropFor(Player& player) {
        player.client->close();
        settle();
        advance(backend.design().matching().resumeMs + 1);
    }

    std::unique_ptr<TableClient> connect() {
        auto client = std::make_unique<TableClient>(port);
        TableClient* raw = client.get();
        EXPECT_TRUE(pumpUntil([raw] { return raw->connected(); }, {raw}));
        return client;
    }

    /// The next frame of `client` of type `type` (and command `cmd`), the frames before it dropped; null if none comes.
    nlohmann::json await(TableClient& client, const std::string& type, const std::string& cmd = {}) {
        nlohmann::json found;
        pumpUntil(
            [&] {
                while (!client.inbox.empty()) {
                    nlohmann::json frame = std::move(client.inbox.front());
                    client.inbox.pop_front();
                    if (frame.value("t", "") == type && (cmd.empty() || frame.value("cmd", "") == cmd)) {
                        found = std::move(frame);
                        return true;
                    }
                }
                return false;
            },
            {&client});
        return found;
    }
    /// Whether a frame of that kind is waiting for `client` after the server has had its passes.
    bool receives(TableClient& client, const std::string& type, const std::string& cmd = {}) {
        settleFor(client);
        return std::any_of(client.inbox.begin(), client.inbox.end(), [&](const nlohmann::json& frame) {
            return frame.value("t", "") == type && (cmd.empty() || frame.value("cmd", "") == cmd);
        });
    }
    void settleFor(TableClient& client) {
        for (int i = 0; i < 20; ++i) {
            server.poll();
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    /// The events of a player's next reply.
    nlohmann::json poll(const Login& login) {
        const devserver::ApiReply reply = call("gse", login.session);
        return reply.body.value("e", nlohmann::json::array());
    }
    static nlohmann::json eventOf(const nlohmann::json& events, const std::string& type) {
        for (const auto& event : events) {
            if (event.value("t", "") == type) return event;
        }
        return nullptr;
    }

    /// Asks for a match at Egypt Live: "stm".
    std::string startMatching(const Login& login, int location = EGYPT) {
        const devserver::ApiReply reply = call("stm", login.session, {{"loc", location}});
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body["d"].value("mid", "");
    }

    /// Two players who asked for a match at the same location, with what "matching_found" told each.
    std::pair<Player, Player> pairTwo() {
        Player a{login(), nullptr, {}, {}, {}};
        Player b{login(), nullptr, {}, {}, {}};
        a.matchingId = startMatching(a.login);
        b.matchingId = startMatching(b.login);
        for (Player* player : {&a, &b}) {
            nlohmann::json found = eventOf(poll(player->login), "matching_found");
            EXPECT_FALSE(found.is_null());
            if (found.is_null()) continue;
            EXPECT_EQ(found["d"]["mid"], player->matchingId);
            player->token = found["d"]["host"]["token"];
            player->opponent = found["d"]["opp"];
        }
        return {std::move(a), std::move(b)};
    }

    nlohmann::json loginFrame(const std::string& uid, const std::string& token, const std::string& zone = "Rezavovov") {
        return {{"t", "login"}, {"user", "user-" + uid}, {"password", ""}, {"zone", zone}, {"params", {{"t", token}}}};
    }

    /// Connects and logs the player in with its token; the room it was seated in.
    nlohmann::json enter(Player& player) {
        player.client = connect();
        player.client->sendFrame(loginFrame(player.login.uid, player.token));
        EXPECT_FALSE(await(*player.client, "login").is_null());
        return await(*player.client, "room_joined");
    }

    /// Both players seated and offered: the "match.ready" each got.
    std::pair<nlohmann::json, nlohmann::json> meet(Player& a, Player& b) {
        enter(a);
        enter(b);
        a.client->ext("match.offer");
        b.client->ext("match.offer");
        return {await(*a.client, "ext", "match.ready"), await(*b.client, "ext", "match.ready")};
    }

    /// Both ready, the countdown run and the match started; the layout id of the match.
    std::string startMatch(Player& a, Player& b) {
        auto [readyA, readyB] = meet(a, b);
        EXPECT_EQ(readyA["params"], readyB["params"]);
        a.client->ext("match.ready");
        b.client->ext("match.ready");
        settle();
        advance(devserver::GameServer::READY_MIN_MS);
        EXPECT_FALSE(await(*a.client, "ext", "match.countdown").is_null());
        advance(devserver::GameServer::COUNTDOWN_MS);
        EXPECT_FALSE(await(*a.client, "ext", "match.start").is_null());
        EXPECT_FALSE(await(*b.client, "ext", "match.start").is_null());
        return readyA["params"].value("lid", "");
    }

public:
    static std::string readText(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// The steps a game sends while it plays a winning order of the spread: {cardId, streakNum} each, the first
    /// touch of a matched-twice card left out as the game leaves it out.
    static std::vector<std::pair<int, int>> winningSteps(const std::string& layoutId) {
        const auto reading =
            rules::readSpread(readText(std::filesystem::path(REZ_BUILT_ASSETS) / "spreads" / ("spread_" + layoutId + ".json")));
        EXPECT_TRUE(reading) << reading.fault;
        if (!reading) return {};
        const rules::Solution solution = rules::solve(*reading.spread);
        EXPECT_EQ(solution.verdict, rules::Solution::Verdict::Won);
        std::vector<std::pair<int, int>> steps;
        rules::Position position = rules::Position::deal(*reading.spread);
        int streak = 0;
        for (const rules::Step& step : solution.steps) {
            const bool firstTouch = step.kind == rules::Step::Kind::Play && position.hasMatchTwiceMark(step.cardId);
            position = position.after(step);
            if (firstTouch) continue;
            if (step.kind == rules::Step::Kind::Draw) {
                streak = 0;
                steps.emplace_back(-1, 0);
            } else {
                steps.emplace_back(step.cardId, ++streak);
            }
        }
        return steps;
    }

    /// How many of the steps it takes to collect the first gold card.
    static std::size_t stepsToFirstGold(const std::string& layoutId) {
        const auto reading =
            rules::readSpread(readText(std::filesystem::path(REZ_BUILT_ASSETS) / "spreads" / ("spread_" + layoutId + ".json")));
        if (!reading) return 0;
        const rules::Solution solution = rules::solve(*reading.spread);
        rules::Position position = rules::Position::deal(*reading.spread);
        std::size_t sent = 0;
        for (const rules::Step& step : solution.steps) {
            const bool firstTouch = step.kind == rules::Step::Kind::Play && position.hasMatchTwiceMark(step.cardId);
            const int goldBefore = position.goldLeft();
            position = position.after(step);
            if (!firstTouch) ++sent;
            if (position.goldLeft() < goldBefore) return sent;
        }
        return sent;
    }

protected:
    /// A pool spread whose first gold card comes alone, so that a player can be ahead without having won.
    std::string spreadWithALoneFirstGold() {
        for (const std::string& id : backend.design().spreadPool()) {
            const auto reading =
                rules::readSpread(readText(std::filesystem::path(REZ_BUILT_ASSETS) / "spreads" / ("spread_" + id + ".json")));
            if (!reading) continue;
            const auto steps = winningSteps(id);
            devserver::SpreadTally tally(*reading.spread);
            const std::size_t first = stepsToFirstGold(id);
            for (std::size_t i = 0; i < first && i < steps.size(); ++i) tally.step(steps[i].first, steps[i].second);
            if (tally.gold() == 1) return id;
        }
        ADD_FAILURE() << "no pool spread gives its first gold card alone";
        return {};
    }

    void play(Player& player, const std::vector<std::pair<int, int>>& steps, std::size_t count) {
        for (std::size_t i = 0; i < count && i < steps.size(); ++i) {
            player.client->ext("match.step", {{"num", static_cast<int>(i)},
                                              {"cardId", steps[i].first},
                                              {"streakNum", steps[i].second},
                                              {"goldenCardsNum", 0}});
        }
        settle();
    }
};

}  // namespace rez::test
