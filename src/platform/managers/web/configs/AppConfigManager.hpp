#pragma once

#include <nlohmann/json_fwd.hpp>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/managers/web/configs/ILocationsConfig.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"
#include "platform/managers/web/gameActions/GameActionReward.hpp"
#include "platform/managers/web/gameActions/GameActionsKeeper.hpp"
#include "platform/vo/CoinsBounsVO.hpp"

namespace rez {

class BindingRegistry;
class EventDispatcher;
class IDebugConsole;
class ILogger;

/// What the back end says about the player and the game at login, registered as "ConfigManager": the user,
/// the session and its secret, the feature flags, the game-action rewards, the locations, the timed coins
/// bonus, the debug permission, and the guest token that lets a guest come back as the same player.
///
/// The device build keeps the last configuration in a file and applies it at start-up, so that the game
/// runs offline with what it last knew. Every value is announced to bound users as it changes, except the
/// typed game actions, the coins bonus and the guest token, which are read from the component. What is also
/// reached through an interface is announced under the interface's getter as well, since a bound value follows
/// the getter it names.
class AppConfigManager : public Wireable, public ILocationsConfig, public IMatchSettings {
public:
    /// Which login a reply answers: a social login reply without a token ends guest mode, a guest one does not.
    enum class Login { Guest, Service };

    explicit AppConfigManager(IDebugConsole& console);
    ~AppConfigManager() override;

    /// Hears the login replies, then applies the stored configuration when there is one.
    void postConstruct() override;
    void preDestroy() override;

    /// The feature with that id; none while no configuration is known (quietly) or when it has no such
    /// feature (an ERROR line naming the features it has).
    std::shared_ptr<const ConfigFeature> getFeature(std::string_view featureId) const override;
    /// One setting of the feature "general" when that feature is on and has settings; none otherwise.
    SharedJson getGeneralFeature(std::string_view key) const;
    const nlohmann::json* enabledFeatureSettings(std::string_view featureId) const override;

    /// Applies a login reply: the login screen calls it again with the reply that the component has already
    /// heard, which changes nothing more.
    void setConfig(const ServerReply& reply, Login login);
    /// Leaves guest mode and forgets the stored guest token, once the player has logged in with the social network.
    void removeGuest();
    /// Deletes the stored configuration; the one in memory stays.
    void removeLogin();

    const std::optional<std::string>& userId() const override { return _userId; }
    bool isNewUser() const { return _isNewUser; }
    const std::optional<std::string>& sessionId() const { return _sessionId; }
    /// The server secret of the last login or relogin.
    const std::optional<std::string>& srvScrt() const { return _srvScrt; }
    /// The configuration last applied, whole; null before any.
    const SharedJson& config() const { return _config; }
    /// The configuration's raw location records; null before any. Announced under this getter and the interface's.
    SharedJson locations() const override { return _locations; }
    /// Rewards of the actions of type "InGame" and "EndGameWinner", the last of equal names winning; null before any.
    const std::shared_ptr<const GameActionRewards>& inGameActions() const override { return _inGameActions; }
    const std::shared_ptr<const GameActionRewards>& endGameActions() const override { return _endGameActions; }
    /// Every game action, typed; null before any.
    const std::shared_ptr<const GameActionsKeeper>& gameActions() const { return _gameActions; }
    /// The configuration's `energy` as it came; null without one.
    const SharedJson& energy() const { return _energy; }
    const std::optional<CoinsBounsVO>& coinsBonus() const { return _coinsBonus; }
    bool isDebug() const override { return _isDebug; }
    bool guestMode() const { return _guestMode; }
    const std::optional<std::string>& guestToken() const { return _guestToken; }
    bool configReady() const { return _configReady; }

protected:
    /// The device's storage of the configuration and the guest token; the plain build keeps neither.
    virtual std::optional<std::string> readStoredConfig() { return std::nullopt; }
    virtual void writeStoredConfig(const nlohmann::json& config) { (void)config; }
    virtual void deleteStoredConfig() {}
    virtual void storeGuestToken(const std::string& token) { (void)token; }
    virtual void deleteGuestToken() {}

    /// A guest token found on the device before wiring: bound users take guest mode when they are wired.
    void restoreGuest(std::string token);
    /// The log line of a device file or stored value that could not be used.
    void reportStorageError(const std::exception& error) const;

    const std::shared_ptr<ILogger>& log() const { return _log; }

private:
    void onServiceLogin(const ServerReply& reply);
    void onGuestLogin(const ServerReply& reply);
    void onRelogin(const ServerReply& reply);
    void applyStoredConfig();
    /// Applies a configuration object; false when it stopped early for want of game actions.
    bool applyConfig(const nlohmann::json& config, bool local);
    void parseFeatures(const nlohmann::json& config, bool local);
    void parseCoinsBonus(const nlohmann::json& config);
    void takeSession(const nlohmann::json& d);
    void consoleError(std::string_view text) const;

    IDebugConsole& _console;
    std::shared_ptr<ILogger> _log;
    std::map<std::string, std::shared_ptr<const ConfigFeature>, std::less<>> _features;

    std::optional<std::string> _userId;
    bool _isNewUser = false;
    std::optional<std::string> _sessionId;
    std::optional<std::string> _srvScrt;
    SharedJson _config;
    SharedJson _locations;
    std::shared_ptr<const GameActionRewards> _inGameActions;
    std::shared_ptr<const GameActionRewards> _endGameActions;
    std::shared_ptr<const GameActionsKeeper> _gameActions;
    SharedJson _energy;
    std::optional<CoinsBounsVO> _coinsBonus;
    bool _isDebug = false;
    bool _guestMode = false;
    std::optional<std::string> _guestToken;
    bool _configReady = false;

    Inject<EventDispatcher> _events{this};
    Inject<BindingRegistry> _bindings{this};
};

}  // namespace rez
