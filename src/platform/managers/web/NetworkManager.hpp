#pragma once

#include <memory>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"

namespace rez {

class BindingRegistry;
class EventDispatcher;
class ILogger;
class NetworkState;
struct DeviceNetworkChange;
struct NetworkChange;

/// The game's one connectivity flag, registered as "NetworkManager": whether it may count on reaching its
/// servers. The device's network and the back end's answers both move it, the last report that differs
/// winning. It also gives how long a live match waits for the game server's end after a lost connection.
/// The flag is announced under this class's getter and the interface's, as users bind one or the other.
class NetworkManager : public Wireable, public IConnectivity {
public:
    static constexpr int DEFAULT_DISCONNECT_END_GAME_TIMEOUT = 10;

    /// Takes the device's state now, so that bound users are wired with it.
    explicit NetworkManager(NetworkState& device);

    /// Announces the flag to bound users at once, then follows the device and the back end's reports.
    void postConstruct() override;
    void preDestroy() override;

    bool isConnected() const override { return _isConnected; }
    /// Seconds to wait for the game server's end of a match after the local end-of-match timer ran out.
    int disconnectEndGameTimeout() const { return _disconnectEndGameTimeout; }

private:
    void onDeviceChange(const DeviceNetworkChange& change);
    void onConnectionReport(const NetworkChange& change);
    void setConnected(bool connected);
    void announceConnected();
    void onConfigReady(bool ready);

    NetworkState& _device;
    bool _isConnected;
    int _disconnectEndGameTimeout = DEFAULT_DISCONNECT_END_GAME_TIMEOUT;
    std::shared_ptr<ILogger> _log;

    Inject<EventDispatcher> _events{this};
    Inject<BindingRegistry> _bindings{this};
    Inject<AppConfigManager> _config{this, "ConfigManager"};
    Bound<bool> _configReady{this, "ConfigManager", &AppConfigManager::configReady, &NetworkManager::onConfigReady};
};

}  // namespace rez
