#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/views/AppView.hpp"
#include "engine/net/gameserver/GameServerClient.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "scenarios/GameRun.hpp"
#include "support/LoopbackGameServer.hpp"

namespace rez::test {
namespace {

// The game's components find the game-server clients by type; a client made through them meets a server over
// loopback, and while its connection is being made or its login is answered, no virtual time passes.
TEST(GameServerClientsScenario, TheGamesClientsMeetAServerWhileVirtualTimeWaits) {
    DevServer server;
    Device device;
    GameRun game(server, device);
    game.start();
    game.frame();

    auto& factory = game.root().container().get<gameserver::ClientFactory>();
    const auto client = factory.create(false);
    Owner listener;
    std::string heard;
    client->events().listen(listener, gameserver::ClientEvent::CONNECTION, [&](const gameserver::ConnectionResult& result) {
        heard += result.success ? "connected;" : "failed;";
    });
    client->events().listen(listener, gameserver::ClientEvent::LOGIN,
                            [&](const gameserver::LoggedIn& in) { heard += "login " + in.user.name + ";"; });

    LoopbackGameServer gameServer;
    client->connect(gameServer.config());
    auto peer = gameServer.accept();
    ASSERT_TRUE(peer->open());
    const auto before = game.clock().msSinceStart();
    game.frame();
    EXPECT_EQ(heard, "connected;") << "one frame is enough: the frame waits for the connection";

    // The server takes its time over the answer, in real time; the game's clock does not move meanwhile.
    std::thread answering([&] {
        const auto login = peer->receive();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (login)
            peer->send({{"t", "login"}, {"user", {{"id", 1}, {"name", "user-5"}}}, {"resume", {{"key", ""}, {"seconds", 0}}}});
    });
    client->sendLogin("user-5", "", "Rezavovov", gameserver::Params{});
    game.frame();
    answering.join();
    EXPECT_EQ(heard, "connected;login user-5;");
    EXPECT_EQ(game.clock().msSinceStart() - before, 2 * 16) << "two frames of virtual time, however long the server took";
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test
