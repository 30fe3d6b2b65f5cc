#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/app/FramePump.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/net/TcpTraffic.hpp"

namespace rez {

struct TcpReceived {
    std::vector<std::uint8_t> bytes;
};

enum class TcpEndCause { ConnectFailed, ClosedByPeer, Error };

struct TcpEnded {
    TcpEndCause cause = TcpEndCause::Error;
    std::string message;
};

namespace TcpEvent {
inline constexpr Event<NoPayload> CONNECTED{"tcp connected"};
inline constexpr Event<TcpReceived> RECEIVED{"tcp received"};
/// The connection could not be made or was lost; a `close` of our own raises nothing.
inline constexpr Event<TcpEnded> ENDED{"tcp ended"};
}  // namespace TcpEvent

struct TcpSettings {
    long connectTimeoutMs = 15'000;
    /// Called from the socket's thread when something arrives, so that a sleeping loop wakes up.
    std::function<void()> wake;
};

/// One TCP connection to a host and port. The socket lives on a thread of its own; what it
/// reports is raised on `events()` between frames, in `poll`, and never inside `connect` or `send`.
///
/// Listeners may send, close or connect again; the connection itself is destroyed outside them.
class TcpConnection final : public FramePump {
public:
    explicit TcpConnection(TcpSettings settings = {});
    ~TcpConnection() override;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    EventDispatcher& events() { return _events; }

    /// Starts connecting, after closing any connection this object had.
    void connect(const std::string& host, std::uint16_t port);
    /// Queues bytes to go out in order; false while not connected.
    bool send(std::span<const std::uint8_t> bytes);
    /// Ends the connection at once; whatever it had not yet reported is dropped.
    void close();
    bool connected() const { return _state == State::Connected; }
    bool connecting() const { return _state == State::Connecting; }
    /// What the connection has carried since it was made, under its own end's port; none while not connected.
    std::optional<TcpTraffic> traffic() const;

    void poll() override;
    bool busy() const override;
    /// Blocks up to `timeoutMs` until there is something to report: for programs without a frame loop.
    void waitForEvents(int timeoutMs);

private:
    enum class State { Idle, Connecting, Connected };
    struct Worker;
    void stopWorker();

    TcpSettings _settings;
    EventDispatcher _events;
    std::unique_ptr<Worker> _worker;
    State _state = State::Idle;
    std::uint64_t _generation = 0;
    TcpTraffic _traffic;
};

}  // namespace rez
