/*
 * Keeps the store catalogue in step with the back end: reload() sends the last hash, and the
 * answer comes back as an event to onStoresLoaded. An "unchanged" answer only announces the held
 * records again, while a full list goes through takeList, which replaces hash and records before
 * announcing them. Subclasses can feed takeList from another source and act on a fresh list in
 * onListTaken.
 */
#include "platform/managers/web/StoresManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/logging/Logging.hpp"

// What the back-end client is wired with must be whole wherever its class is.
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

StoresManager::StoresManager()
    : _log(Logging::getLogger<StoresManager>()), _api(std::make_unique<Inject<ServerApiService>>(this, "ApiService")) {}

// Defined here because destroying `_api` needs the whole class of the back-end client, which the
// header only declares.
StoresManager::~StoresManager() = default;

void StoresManager::postConstruct() { _events->listen(this, PlatformEvent::USER_STORES_LOADED, &StoresManager::onStoresLoaded); }

void StoresManager::preDestroy() { _events->unlistenAll(*this); }

void StoresManager::reload() { (*_api)->getUserStores(_hash); }

void StoresManager::onStoresLoaded(const ServerReply& loaded) {
    if (loaded.reply == nullptr) return;
    const nlohmann::json& reply = *loaded.reply;
    // A reply that is no object falls back to end(), so it fails the test below and is turned away
    // by takeList.
    const auto unchanged = reply.is_object() ? reply.find("c") : reply.end();
    if (unchanged != reply.end() && *unchanged == 1) {
        // Holders of the stores build their records afresh from every answer, an unchanged one included.
        announceStores();
        return;
    }
    // The hook runs after the new records are in place and announced, and not for an "unchanged"
    // answer.
    if (takeList(reply, "reply")) onListTaken(reply);
}

bool StoresManager::takeList(const nlohmann::json& list, std::string_view source) {
    const nlohmann::json* stores = nullptr;
    // Each level is checked before it is entered, because operator[] on a const json must not be
    // given a missing key.
    if (list.is_object() && list.contains("d") && list["d"].is_object() && list["d"].contains("stores"))
        stores = &list["d"]["stores"];
    if (stores == nullptr || !stores->is_array()) {
        // The hash of such a list would make the back end answer "unchanged" to a catalogue we never had.
        _log->warn("stores {} without a store list left unread", source);
        return false;
    }
    const auto hash = list.find("h");
    // A list without a hash clears the old one, so the next reload cannot claim to hold an earlier
    // catalogue.
    _hash = hash != list.end() && hash->is_string() ? std::optional<std::string>(hash->get<std::string>()) : std::nullopt;
    for (const nlohmann::json& store : *stores) {
        const nlohmann::json* type = nullptr;
        if (store.is_object() && store.contains("attributes") && store["attributes"].is_object()) {
            const auto found = store["attributes"].find("type");
            if (found != store["attributes"].end() && found->is_string()) type = &*found;
        }
        if (type == nullptr) {
            _log->error("store without a type left out: {}", store.dump());
            continue;
        }
        // A bad record costs only itself. Two records of one type leave one entry, the later;
        // whoever holds the earlier record keeps it unchanged through its shared pointer.
        _stores[type->get<std::string>()] = std::make_shared<const nlohmann::json>(store);
    }
    announceStores();
    return true;
}

void StoresManager::announceStores() { _bindings->announce(this, &StoresManager::stores); }

}  // namespace rez
