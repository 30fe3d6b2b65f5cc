/*
 * Merges two sources of connectivity news, the device's network state and reports on the shared
 * dispatcher, into one flag. Both handlers end in setConnected, which drops news that changes
 * nothing and otherwise delivers the new value to bound users before it returns. Apart from that,
 * onConfigReady turns a setting into the end-of-match timeout once the configuration is ready.
 */
#include "platform/managers/web/NetworkManager.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/device/NetworkState.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

/// Seconds as the settings give them, a number or a text of one; anything else counts as 0, as a missing value does.
int wholeSeconds(const nlohmann::json& value) {
    if (value.is_number()) return truncateToInt(value.get<double>());
    if (!value.is_string()) return 0;
    const std::string& text = value.get_ref<const std::string&>();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text: "12.5" gives 12, while "12s", " 12" and an empty text
    // give 0.
    return error == std::errc() && end == text.data() + text.size() ? truncateToInt(number) : 0;
}

}  // namespace

NetworkManager::NetworkManager(NetworkState& device)
    : _device(device), _isConnected(device.connected()), _log(Logging::getLogger<NetworkManager>()) {}

void NetworkManager::postConstruct() {
    announceConnected();
    _device.events().listen(this, NetworkEvent::CHANGED, &NetworkManager::onDeviceChange);
    _events->listen(this, PlatformEvent::NETWORK_CHANGE, &NetworkManager::onConnectionReport);
}

void NetworkManager::preDestroy() {
    _device.events().unlistenAll(*this);
    _events->unlistenAll(*this);
}

// The event only says that something changed; the state itself is read from the device.
void NetworkManager::onDeviceChange(const DeviceNetworkChange&) { setConnected(_device.connected()); }

void NetworkManager::onConnectionReport(const NetworkChange& change) { setConnected(change.connected); }

void NetworkManager::setConnected(bool connected) {
    // Neither source outranks the other. If the device reports true and a back end report then
    // says false, the flag stays false until either of them reports true.
    if (connected == _isConnected) return;
    _isConnected = connected;
    _log->debug("Network state changed: {}", _isConnected);
    announceConnected();
}

void NetworkManager::announceConnected() {
    _bindings->announce(this, &NetworkManager::isConnected);
    _bindings->announce(this, &IConnectivity::isConnected);
    // Bound users must see the new state before the report that changed it goes any further.
    _bindings->deliverPending();
}

void NetworkManager::onConfigReady(bool ready) {
    if (!ready) return;
    const SharedJson sequence = _config->getGeneralFeature(ConfigFeaturesEnum::EGS_FEATURE);
    // Without the feature the timeout keeps its earlier value, at first the default of 10.
    if (!sequence) return;
    // Once the feature exists the default no longer applies: {"end_game_timeout": "15"} gives 15,
    // but an object without that key gives 0.
    int timeout = 0;
    if (sequence->is_object()) {
        const auto value = sequence->find("end_game_timeout");
        if (value != sequence->end()) timeout = wholeSeconds(*value);
    }
    _disconnectEndGameTimeout = timeout;
    _bindings->announce(this, &NetworkManager::disconnectEndGameTimeout);
}

}  // namespace rez
