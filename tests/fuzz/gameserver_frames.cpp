// What a game server sends comes over a socket: any bytes must be read as the protocol's frames and turned into
// the client's events, or end the connection as a fault of the peer, without harm to the game.
//
// The input is the whole stream the server writes after it accepts the connection; the server then closes it.
// The client is the program's own, over loopback, so that the frame reader and the client's reading of each frame
// (logins, rooms, users, extension responses, resumption, goodbyes) both see it.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Owner.hpp"
#include "engine/net/gameserver/TcpClients.hpp"
#include "support/LoopbackSocket.hpp"

namespace {

constexpr int ACCEPT_WAIT_MS = 2000;
constexpr int POLL_WAIT_MS = 10;
// Enough rounds for the stream, a failed resumption and the loss to be heard.
constexpr int MOST_ROUNDS = 300;

/// The listening end, made once for the run.
struct Listener {
    Listener() { fd = rez::test::listenOnLoopback(port); }
    int fd = -1;
    std::uint16_t port = 0;
};

/// Takes the next connection the client makes; -1 when none comes in time.
int acceptNext(const Listener& listener, int waitMs) {
    pollfd waiting{listener.fd, POLLIN, 0};
    if (::poll(&waiting, 1, waitMs) <= 0) return -1;
    return ::accept(listener.fd, nullptr, nullptr);
}

void sendAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Listener listener;
    rez::gameserver::TcpClients clients;
    std::unique_ptr<rez::gameserver::Client> client = clients.create(true);
    rez::Owner hearing;
    bool over = false;
    client->events().listen(hearing, rez::gameserver::ClientEvent::CONNECTION,
                            [&over](const rez::gameserver::ConnectionResult& result) { over = over || !result.success; });
    client->events().listen(hearing, rez::gameserver::ClientEvent::CONNECTION_LOST, [&over] { over = true; });
    // A listener that answers, as the game's services answer some frames with requests of their own.
    client->events().listen(hearing, rez::gameserver::ClientEvent::LOGIN,
                            [&client] { client->sendExtension("match.offer", rez::gameserver::Params{}); });
    client->events().listen(hearing, rez::gameserver::ClientEvent::ROOM_JOIN,
                            [&client](const rez::gameserver::RoomJoined& joined) { client->getRoomById(joined.room.id); });

    client->connect(rez::gameserver::Config{.host = "127.0.0.1", .tcpPort = listener.port, .zone = "Rezavovov"});
    const int peer = acceptNext(listener, ACCEPT_WAIT_MS);
    if (peer < 0) return 0;
    sendAll(peer, data, size);
    ::close(peer);
    for (int round = 0; round < MOST_ROUNDS && !over; ++round) {
        clients.waitForActivity(POLL_WAIT_MS);
        clients.poll();
        // A client that takes its session up again finds the server gone at once.
        const int again = acceptNext(listener, 0);
        if (again >= 0) ::close(again);
    }
    client->disconnect();
    return 0;
}
