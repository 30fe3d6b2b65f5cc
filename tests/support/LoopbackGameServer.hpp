#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/gameserver/GameServerClient.hpp"
#include "engine/net/gameserver/GameServerFrames.hpp"
#include "support/LoopbackSocket.hpp"

namespace rez::test {

/// How long the peer waits for the client before it gives up.
inline constexpr int PEER_WAIT_MS = 5000;

/// One accepted connection of the loopback server, spoken to frame by frame by the test.
class PeerConnection {
public:
    explicit PeerConnection(int fd) : _fd(fd) {}
    ~PeerConnection() { drop(); }
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    bool open() const { return _fd >= 0; }
    /// Whether the client sent something not yet read.
    bool readable() const {
        pollfd waiting{_fd, POLLIN, 0};
        return !_pending.empty() || ::poll(&waiting, 1, 0) > 0;
    }
    void send(const nlohmann::json& frame) { sendBytes(*GameServerFrames::encode(frame)); }
    void sendBytes(const std::vector<std::uint8_t>& bytes) { ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// The next frame the client sent; none when the connection ends or nothing comes in time.
    std::optional<nlohmann::json> receive() {
        GameServerFrames::Reader reader;
        std::vector<nlohmann::json> frames;
        while (_pending.empty()) {
            std::uint8_t bytes[4096];
            const ssize_t got = readSome(bytes, sizeof bytes);
            if (got <= 0) return std::nullopt;
            if (!reader.feed(std::span(bytes, static_cast<std::size_t>(got)), frames)) return std::nullopt;
            for (nlohmann::json& frame : frames) _pending.push_back(std::move(frame));
            frames.clear();
        }
        nlohmann::json frame = std::move(_pending.front());
        _pending.erase(_pending.begin());
        return frame;
    }
    /// Whether the client closed its end: reading gives the end of the stream, or a reset when the client
    /// closed with bytes of ours unread.
    bool closedByClient() {
        std::uint8_t byte = 0;
        while (true) {
            const ssize_t got = readSome(&byte, 1);
            if (got == 0) return true;
            if (got < 0) return got == READ_FAILED && errno == ECONNRESET;
        }
    }
    void drop() {
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }

private:
    static constexpr ssize_t TIMED_OUT = -2;
    static constexpr ssize_t READ_FAILED = -1;

    /// What `recv` gives, or `TIMED_OUT` when nothing comes in time.
    ssize_t readSome(std::uint8_t* bytes, std::size_t size) {
        pollfd waiting{_fd, POLLIN, 0};
        if (::poll(&waiting, 1, PEER_WAIT_MS) <= 0) return TIMED_OUT;
        return ::recv(_fd, bytes, size, 0);
    }

    int _fd = -1;
    std::vector<nlohmann::json> _pending;
};

/// A listening loopback socket that plays the game server by hand.
class LoopbackGameServer {
public:
    LoopbackGameServer() { _listener = test::listenOnLoopback(_port); }
    ~LoopbackGameServer() { stopListening(); }
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    gameserver::Config config() const { return gameserver::Config{.host = "127.0.0.1", .tcpPort = _port, .zone = "Rezavovov"}; }
    std::unique_ptr<PeerConnection> accept() {
        pollfd waiting{_listener, POLLIN, 0};
        if (::poll(&waiting, 1, PEER_WAIT_MS) <= 0) return std::make_unique<PeerConnection>(-1);
        return std::make_unique<PeerConnection>(::accept(_listener, nullptr, nullptr));
    }
    void stopListening() {
        if (_listener >= 0) ::close(_listener);
        _listener = -1;
    }

private:
    int _listener = -1;
    std::uint16_t _port = 0;
};

}  // namespace rez::test
