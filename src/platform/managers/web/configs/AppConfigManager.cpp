/*
 * Turns login replies and the stored configuration into the values the game reads, and announces
 * them to bound users. A login reply passes through setConfig, which takes the user, the
 * configuration, the session and the guest token in that order and then stores the configuration;
 * a relogin refreshes only the session. At start-up the stored configuration takes the same
 * applyConfig path, without a user or session. Features stay hidden behind `_configReady` until
 * one of these paths has finished applying a configuration.
 */
#include "platform/managers/web/configs/AppConfigManager.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <typeinfo>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/IDebugConsole.hpp"
#include "platform/utils/common/ObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/StackText.hpp"

namespace rez {

namespace {

/// The member under `key` when `object` is an object that has it; null otherwise.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    // The result points into `object` and lives no longer than it does. A key holding JSON null
    // still gives a pointer, so callers that care must test the value's type.
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

/// The text under `key`; none when it is missing or no text.
std::optional<std::string> textMember(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = member(object, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

/// An id under `key`, written as text: the back end sends ids as texts or as whole numbers. None otherwise.
std::optional<std::string> idMember(const nlohmann::json& object, std::string_view key) {
    return ObjectUtil::asText(member(object, key));
}

bool flagMember(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = member(object, key);
    // Only a real true counts; 1 or the text "true" gives false.
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

const char* flagText(bool flag) { return flag ? "true" : "false"; }

}  // namespace

AppConfigManager::AppConfigManager(IDebugConsole& console) : _console(console), _log(Logging::getLogger<AppConfigManager>()) {}

AppConfigManager::~AppConfigManager() = default;

void AppConfigManager::postConstruct() {
    _events->listen(this, PlatformEvent::SERVICE_LOGIN_SUCCESS, &AppConfigManager::onServiceLogin);
    _events->listen(this, PlatformEvent::GUEST_LOGIN_SUCCESS, &AppConfigManager::onGuestLogin);
    // Relogins have a handler of their own, since they renew the session and leave user,
    // configuration and guest state alone.
    _events->listen(this, PlatformEvent::SERVICE_RELOGIN_SUCCESS, &AppConfigManager::onRelogin);
    _events->listen(this, PlatformEvent::GUEST_RELOGIN_SUCCESS, &AppConfigManager::onRelogin);
    applyStoredConfig();
}

void AppConfigManager::preDestroy() { _events->unlistenAll(*this); }

std::shared_ptr<const ConfigFeature> AppConfigManager::getFeature(std::string_view featureId) const {
    // applyConfig announces its values before the flag is set for the first time, so a user woken
    // by one of those still gets null here. The announcement of configReady is the one to wait
    // for.
    if (!_configReady) return nullptr;
    const auto found = _features.find(featureId);
    if (found != _features.end()) return found->second;
    std::string available;
    for (const auto& [id, feature] : _features) available += id + ", ";
    _log->error("AppConfigManager.getFeature({}) THERE IS NO FEATURE WITH ID. availableFeature=[{}]", featureId, available);
    return nullptr;
}

SharedJson AppConfigManager::getGeneralFeature(std::string_view key) const {
    const std::shared_ptr<const ConfigFeature> general = getFeature(ConfigFeaturesEnum::GENERAL_FEATURE);
    if (!general || !general->enabled() || !general->settings()) return nullptr;
    const nlohmann::json* setting = member(*general->settings(), key);
    if (setting == nullptr) return nullptr;
    // The setting lives inside the feature's settings: the pointer keeps the whole feature alive.
    return SharedJson(general->settings(), setting);
}

const nlohmann::json* AppConfigManager::enabledFeatureSettings(std::string_view featureId) const {
    const std::shared_ptr<const ConfigFeature> feature = getFeature(featureId);
    if (!feature || !feature->enabled()) return nullptr;
    // The raw pointer stays valid because `_features` still holds the feature. A later
    // configuration that replaces this id may end it, so callers should not keep it.
    return feature->settings().get();
}

void AppConfigManager::setConfig(const ServerReply& reply, Login login) {
    const nlohmann::json* d = reply.reply ? member(*reply.reply, "d") : nullptr;
    if (d == nullptr || !d->is_object()) {
        // Nothing has been touched yet, so an empty reply leaves the earlier user, configuration
        // and guest state standing.
        consoleError("AppConfigManager.setConfig: SERVER DATA IS EMPTY!");
        return;
    }
    _userId = idMember(*d, "uid");
    _bindings->announce(this, &AppConfigManager::userId);
    _isNewUser = flagMember(*d, "is_new");
    _bindings->announce(this, &AppConfigManager::isNewUser);

    const nlohmann::json* config = member(*d, "config");
    // From here on, a configuration of the wrong type is handled just like a missing one.
    if (config != nullptr && !config->is_object()) config = nullptr;
    // The inner "d" is a flag inside the configuration, not the reply's outer "d":
    // {"d":{"config":{"d":true}}} turns debug on. Without a configuration debug goes off.
    _isDebug = config != nullptr && flagMember(*config, "d");
    if (config != nullptr) {
        applyConfig(*config, false);
        // The session is taken before readiness is announced, so that users woken by configReady
        // already find the session id and secret.
        takeSession(*d);
        _configReady = true;
        _bindings->announce(this, &AppConfigManager::configReady);
        _events->dispatch(PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, DebugPermission{_isDebug});
    } else {
        consoleError("AppConfigManager.setConfig: SERVER DATA CONFIG IS EMPTY!");
    }

    const std::optional<std::string> token = textMember(*d, "token");
    // An empty token counts as none. Without a token, a social login ends guest mode, while a
    // guest login keeps the token and mode it had.
    if (token && !token->empty()) {
        // Storage is written only when the token differs: holding "a", a reply with "a" writes
        // nothing and one with "b" does. This spares a second write when the same reply is applied
        // twice.
        if (_guestToken != token) storeGuestToken(*token);
        _guestToken = token;
        _guestMode = true;
    } else if (login == Login::Service) {
        deleteGuestToken();
        _guestToken.reset();
        _guestMode = false;
    }

    if (config != nullptr) {
        try {
            writeStoredConfig(*config);
        } catch (const std::exception& error) {
            // The configuration is already in use by now, so a failed write is only logged and the
            // login goes on.
            reportStorageError(error);
        }
    }
    _bindings->announce(this, &AppConfigManager::guestMode);
}

void AppConfigManager::removeGuest() {
    deleteGuestToken();
    _guestToken.reset();
    _guestMode = false;
    _bindings->announce(this, &AppConfigManager::guestMode);
}

void AppConfigManager::removeLogin() {
    try {
        deleteStoredConfig();
    } catch (const std::exception& error) {
        reportStorageError(error);
    }
}

void AppConfigManager::restoreGuest(std::string token) {
    _guestToken = std::move(token);
    // Nothing is announced, since this runs before wiring and `_bindings` is not available yet.
    _guestMode = true;
}

void AppConfigManager::reportStorageError(const std::exception& error) const {
    int number = 0;
    // The number is the system's code for a file error, the library's id for a JSON error (101 for
    // text that fails to parse), and 0 for other exceptions.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) number = system->code().value();
    if (const auto* json = dynamic_cast<const nlohmann::json::exception*>(&error)) number = json->id;
    _log->error("Something wrong... Error: {} {} {} {}", number, Logging::className(typeid(error)), error.what(),
                stackText().value_or(""));
}

void AppConfigManager::onServiceLogin(const ServerReply& reply) { setConfig(reply, Login::Service); }

void AppConfigManager::onGuestLogin(const ServerReply& reply) { setConfig(reply, Login::Guest); }

void AppConfigManager::onRelogin(const ServerReply& reply) {
    const nlohmann::json* d = reply.reply ? member(*reply.reply, "d") : nullptr;
    if (d == nullptr || !d->is_object()) {
        consoleError("AppConfigManager.setConfig: SERVER DATA IS EMPTY!");
        return;
    }
    takeSession(*d);
}

void AppConfigManager::applyStoredConfig() {
    try {
        const std::optional<std::string> text = readStoredConfig();
        // Having no stored configuration is normal: nothing is logged and `_configReady` stays as
        // it was.
        if (!text) return;
        const nlohmann::json config = nlohmann::json::parse(*text);
        // Parsing also accepts arrays and bare values, so the type is checked separately; the
        // throw sends this case to the same log line as a read or parse error.
        if (!config.is_object()) throw std::invalid_argument("the stored configuration is not an object");
        applyConfig(config, true);
    } catch (const std::exception& error) {
        reportStorageError(error);
        // Leaving here keeps a configuration that failed to load from being announced as ready.
        return;
    }
    _configReady = true;
    _bindings->announce(this, &AppConfigManager::configReady);
}

bool AppConfigManager::applyConfig(const nlohmann::json& source, bool local) {
    // The copy frees the configuration from the lifetime of the reply or parsed text it came from.
    _config = std::make_shared<const nlohmann::json>(source);
    // Parts handed out point into the held copy and share its ownership.
    const nlohmann::json& config = *_config;
    const nlohmann::json* energy = member(config, "energy");
    _energy = energy != nullptr ? SharedJson(_config, energy) : nullptr;
    // Features are read before the game actions are checked, so they are taken even when the
    // method returns early below.
    parseFeatures(config, local);

    auto inGame = std::make_shared<GameActionRewards>();
    auto endGame = std::make_shared<GameActionRewards>();
    // The members see the maps as const while the loop fills them through the local pointers. New
    // maps replace the old ones, so holders of earlier rewards keep an unchanged set, and without
    // game actions the new maps are empty, not null.
    _inGameActions = inGame;
    _endGameActions = endGame;
    const nlohmann::json* gameActions = member(config, "game_actions");
    if (gameActions == nullptr || !gameActions->is_array()) {
        consoleError("AppConfigManager.setConfig: SERVER DATA CONFIG GAME ACTIONS IS EMPTY!");
        // Leaving here skips the locations, the coins bonus and the announcements below.
        return false;
    }
    _gameActions = std::make_shared<const GameActionsKeeper>(*gameActions);
    for (const nlohmann::json& entry : *gameActions) {
        const std::optional<std::string> name = textMember(entry, "name");
        const std::optional<std::string> type = textMember(entry, "type");
        // Entries lacking a name or type get no reward here, though the keeper above was given the
        // whole array.
        if (!name || !type) continue;
        const JsonReader reader(entry, "configuration game action " + *name);
        // A missing amount counts as 0: an entry with "xp" 5 and no "coins" gives the reward {5,
        // 0}.
        const GameActionReward reward{reader.get<int>("xp", 0), reader.get<int>("coins", 0)};
        if (*type == "InGame") (*inGame)[*name] = reward;
        if (*type == "EndGameWinner") (*endGame)[*name] = reward;
    }

    const nlohmann::json* locations = member(config, "locations");
    _locations = locations != nullptr ? SharedJson(_config, locations) : nullptr;
    Assert::assertTrue(locations != nullptr && locations->is_array() && !locations->empty(),
                       "Something is wrong  20160527133454 _locations.length==0");
    parseCoinsBonus(config);

    // The announcements wait until every part is set, so a user woken by one getter reads the
    // others from the same configuration.
    _bindings->announce(this, &AppConfigManager::config);
    _bindings->announce(this, &AppConfigManager::locations);
    _bindings->announce(this, &ILocationsConfig::locations);
    _bindings->announce(this, &AppConfigManager::inGameActions);
    _bindings->announce(this, &AppConfigManager::endGameActions);
    _bindings->announce(this, &AppConfigManager::energy);
    return true;
}

void AppConfigManager::parseFeatures(const nlohmann::json& config, bool local) {
    const nlohmann::json* features = member(config, "features");
    if (features == nullptr || !features->is_array()) {
        _log->error("AppConfigManager.parseFeatures(featuresData) THERE IS NO FEATURES IN CONFIG! pIsLocalConfig={}",
                    flagText(local));
        return;
    }
    int featuresCounter = 0;
    for (const nlohmann::json& entry : *features) {
        auto feature = std::make_shared<const ConfigFeature>(entry);
        // An entry without an id could never be looked up; its reader has logged why.
        if (feature->id().empty()) continue;
        // Features are merged by id and not cleared first: with a and b held, a list of b and c
        // leaves the old a beside the new b and c. The id is read before the assignment empties
        // `feature`, as std::move by itself moves nothing.
        _features[feature->id()] = std::move(feature);
        ++featuresCounter;
    }
    // The counter covers this list alone. The size of `_features` would not do, because features
    // from an earlier configuration may still be in it.
    if (featuresCounter == 0) {
        _log->error(
            "AppConfigManager.parseFeatures(featuresData) THERE IS NO FEATURES IN CONFIG! featuresCounter==0, pIsLocalConfig={}",
            flagText(local));
    }
}

void AppConfigManager::parseCoinsBonus(const nlohmann::json& config) {
    const nlohmann::json* bonus = member(config, "coins_bonus");
    if (bonus == nullptr || bonus->is_null()) {
        Assert::assertTrue(false, "Something is wrong  20160523075928. Error with coins_bonus in config");
        return;
    }
    const nlohmann::json* timeLeft = member(*bonus, "time_left");
    const nlohmann::json* items = member(*bonus, "items");
    // An incomplete bonus is passed over without a log line here, and the one held before stays.
    if (timeLeft == nullptr || items == nullptr || !items->is_array() || items->empty()) return;
    const JsonReader reader(*bonus, "configuration coins bonus");
    // Only the first item is used, and the check above ensures there is one. A time_left of 60
    // with a first item of classId "x" and value 5 becomes create(60, "x", 5).
    const JsonReader first = reader.array("items")->at(0);
    const std::optional<int> seconds = reader.get<int>("time_left");
    const std::optional<std::string> classId = first.get<std::string>("classId");
    const std::optional<int> value = first.get<int>("value");
    if (!seconds || !classId || !value) return;
    _coinsBonus = CoinsBounsVO::create(*seconds, *classId, *value);
}

void AppConfigManager::takeSession(const nlohmann::json& d) {
    // Both values are replaced even when the reply lacks them, so an old session id is never
    // paired with a new secret. A numeric id such as 42 is kept as the text "42".
    _sessionId = idMember(d, "s");
    _bindings->announce(this, &AppConfigManager::sessionId);
    _srvScrt = textMember(d, "secret");
    _bindings->announce(this, &AppConfigManager::srvScrt);
}

void AppConfigManager::consoleError(std::string_view text) const {
    // These errors go to the debug console as well as the log, unlike the others here, which are
    // only logged.
    _console.print(text);
    _log->error(text);
}

}  // namespace rez
