#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/net/TcpConnection.hpp"
#include "engine/net/gameserver/GameServerClient.hpp"
#include "engine/net/gameserver/GameServerFrames.hpp"

namespace rez::gameserver {

class TcpClient;

/// The clients a factory made, shared with them so that either may go first. The list is touched on the game
/// thread only; the signal is raised from the sockets' threads.
struct TcpClientRegistry {
    std::vector<std::pair<std::uint64_t, TcpClient*>> clients;
    std::uint64_t nextId = 1;
    std::function<void()> wake;

    std::mutex mutex;
    std::condition_variable arrived;
    bool signalled = false;

    void signal();
    TcpClient* find(std::uint64_t id) const;
};

/// One connection to a game server, spoken in the protocol's frames over a `TcpConnection`.
///
/// What the socket reports is taken in by `poll` and turned into the client's events there, one at a time: a
/// listener may send, disconnect, connect elsewhere or destroy the client, and what remained of the poll is
/// then dropped.
class TcpClient final : public Client, public Owner {
public:
    TcpClient(std::shared_ptr<TcpClientRegistry> registry, TcpSettings settings, bool debug);
    ~TcpClient() override;
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    void connect(const Config& config) override;
    bool isConnected() const override { return _state == State::Connected; }
    void disconnect() override;
    void sendLogin(const std::string& userName, const std::string& password, const std::string& zone,
                   const Params& params) override;
    void sendLogout() override;
    void sendExtension(const std::string& cmd, const Params& params) override;
    std::optional<Room> getRoomById(int id) const override;

    void poll();
    bool busy() const;
    std::optional<TcpTraffic> traffic() const { return _tcp.traffic(); }

private:
    enum class State {
        Idle,
        Connecting,
        Connected,
        /// The connection ended without a word and the login allowed taking the session up: connecting again.
        Retrying,
        /// Connected again, "resume" sent, waiting for the server to take the session up.
        Resuming,
    };
    struct Arrived {};
    using Report = std::variant<Arrived, TcpReceived, TcpEnded>;
    using Weak = std::weak_ptr<const char>;

    /// Handles one report of the socket; false once the client is gone or a listener changed its course.
    bool take(Report& report, const Weak& alive, std::uint64_t generation);
    void onFrame(const nlohmann::json& frame);
    void onFrameWhileResuming(const nlohmann::json& frame);
    void onEnded(const TcpEnded& ended);
    /// The peer broke the protocol: the connection goes at once and is reported lost.
    void fault(std::string reason);
    /// Ends the connection without a word of our own and forgets the session.
    void drop();
    void lost(std::string reason);
    void retry();
    bool send(const nlohmann::json& frame);
    void logFrame(const char* direction, const nlohmann::json& frame) const;
    std::string where() const;

    template <class P>
    void raise(const Event<P>& event, P payload) {
        _outbox.emplace_back([this, &event, payload = std::move(payload)] { _events.dispatch(event, payload); });
    }
    void raise(const Event<NoPayload>& event) {
        _outbox.emplace_back([this, &event] { _events.dispatch(event); });
    }
    /// Raises what is waiting, one event at a time; false once a listener destroyed the client.
    bool deliver(const Weak& alive);

    std::shared_ptr<TcpClientRegistry> _registry;
    std::uint64_t _id = 0;
    bool _debug = false;
    TcpConnection _tcp;
    GameServerFrames::Reader _reader;
    State _state = State::Idle;
    Config _config;
    /// Bumped by every connect and disconnect of the caller's: reports of the connection before are dropped.
    std::uint64_t _generation = 0;
    std::vector<Report> _reports;
    std::deque<std::function<void()>> _outbox;
    /// A login or logout went out and its answer has not come.
    bool _awaitingAnswer = false;
    int _ownUserId = -1;
    std::string _resumeKey;
    int _resumeSeconds = 0;
    std::map<int, Room> _rooms;
    std::shared_ptr<const char> _life = std::make_shared<const char>(0);
};

}  // namespace rez::gameserver
