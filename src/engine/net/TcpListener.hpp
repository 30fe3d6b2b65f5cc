#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/app/FramePump.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/net/TcpTraffic.hpp"

namespace rez {

/// A connection of a listener, by a number that the listener never gives twice.
using TcpPeerId = std::uint64_t;

struct TcpPeerAccepted {
    TcpPeerId peer = 0;
    /// The port of the peer's end.
    std::uint16_t port = 0;
};

struct TcpPeerReceived {
    TcpPeerId peer = 0;
    std::vector<std::uint8_t> bytes;
};

struct TcpPeerEnded {
    TcpPeerId peer = 0;
    /// Why: "closed by the peer" or the socket's error.
    std::string message;
};

namespace TcpListenerEvent {
inline constexpr Event<TcpPeerAccepted> ACCEPTED{"tcp peer accepted"};
inline constexpr Event<TcpPeerReceived> RECEIVED{"tcp peer received"};
/// The peer closed its end or the connection failed; a `close` of our own raises nothing.
inline constexpr Event<TcpPeerEnded> ENDED{"tcp peer ended"};
}  // namespace TcpListenerEvent

struct TcpListenerSettings {
    /// Called from the sockets' thread when something arrives, so that a sleeping loop wakes up.
    std::function<void()> wake;
};

/// Accepts TCP connections on a port and talks to each of them. The sockets live on a thread of their own; what
/// they report is raised on `events()` in `poll`, in the order it happened, and never inside `send` or `close`.
///
/// Listeners may send to and close any connection; the listener itself is destroyed outside them.
class TcpListener final : public FramePump {
public:
    explicit TcpListener(TcpListenerSettings settings = {});
    ~TcpListener() override;
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    EventDispatcher& events() { return _events; }

    /// Starts listening on `host` and `port` (0: a free one), after stopping what this object did before. Returns
    /// the port, or -1 when it cannot listen there.
    int listen(std::uint16_t port, const std::string& host = "127.0.0.1");
    /// Queues bytes to go out to one connection in order; false when no such connection is open.
    bool send(TcpPeerId peer, std::span<const std::uint8_t> bytes);
    /// Ends one connection once what was queued for it has gone out; what it had not yet reported is dropped.
    void close(TcpPeerId peer);
    /// Closes every connection and stops listening.
    void stop();
    bool listening() const { return _worker != nullptr; }
    /// The connections open as far as the game thread knows.
    std::size_t openCount() const { return _open.size(); }
    /// What each open connection has carried, under its peer's port.
    std::vector<TcpTraffic> traffic() const;

    void poll() override;
    bool busy() const override;
    /// Blocks up to `timeoutMs` until there is something to report: for programs without a frame loop.
    void waitForEvents(int timeoutMs);

private:
    struct Worker;

    TcpListenerSettings _settings;
    EventDispatcher _events;
    std::unique_ptr<Worker> _worker;
    /// Open connections, accepted and neither ended nor closed, with what each has carried.
    std::map<TcpPeerId, TcpTraffic> _open;
    std::uint16_t _port = 0;
};

}  // namespace rez
