/*
 * Keeps a map from image id to address, filled from the back end's replies and read by lookups. A
 * reload sends the stored hash, and the answer arrives later as an event that either replaces map
 * and hash together or leaves both alone. Listening starts in postConstruct, so a reload made
 * before it could have its answer go unheard.
 */
#include "platform/managers/common/UploadedImagesManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/logging/Logging.hpp"

// What the back-end client is wired with must be whole wherever its class is.
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

UploadedImagesManager::UploadedImagesManager()
    : _log(Logging::getLogger<UploadedImagesManager>()), _api(std::make_unique<Inject<ServerApiService>>(this, "ApiService")) {}

UploadedImagesManager::~UploadedImagesManager() = default;

void UploadedImagesManager::postConstruct() {
    _events->listen(this, PlatformEvent::IMAGE_ASSETS_DATA_LOADED, &UploadedImagesManager::onImageAssetsLoaded);
    _events->listen(this, PlatformEvent::IMAGE_ASSETS_DATA_LOADING_FAILED, &UploadedImagesManager::onImageAssetsFailed);
}

void UploadedImagesManager::preDestroy() { _events->unlistenAll(*this); }

void UploadedImagesManager::reload() { (*_api)->getImageAssets(_hash); }

std::optional<std::string> UploadedImagesManager::getImageURLFor(std::string_view id) const {
    // No list yet and an id absent from the list look the same to the caller: both give nullopt.
    if (!_items) return std::nullopt;
    const auto found = _items->find(id);
    if (found == _items->end()) return std::nullopt;
    return found->second;
}

void UploadedImagesManager::onImageAssetsLoaded(const ServerReply& loaded) {
    _log->debug("imageAssetsDataLoadedEventHandler(event)");
    const nlohmann::json empty;
    const nlohmann::json& reply = loaded.reply ? *loaded.reply : empty;
    // A reply of {"c": 1} keeps the current map and hash. A missing reply is treated as JSON null,
    // so it is neither unchanged nor a list and ends in the warning below.
    const bool unchanged = reply.is_object() && reply.contains("c") && reply["c"] == 1;
    const nlohmann::json* list = nullptr;
    if (!unchanged && reply.is_object() && reply.contains("d") && reply["d"].is_object() && reply["d"].contains("image_assets")) {
        list = &reply["d"]["image_assets"];
    }
    if (list != nullptr && list->is_object()) {
        std::map<std::string, std::string, std::less<>> items;
        for (const auto& [id, url] : list->items()) {
            if (url.is_string()) {
                items.emplace(id, url.get<std::string>());
            } else {
                _log->warn("image {} without a text address left out: {}", id, url.dump());
            }
        }
        // The new map replaces the old one whole, so ids the back end no longer lists disappear;
        // an empty object leaves an empty map.
        _items = std::move(items);
        const auto hash = reply.find("h");
        // Without a text hash the old one is cleared, since it belongs to the list just replaced.
        _hash = hash != reply.end() && hash->is_string() ? std::optional<std::string>(hash->get<std::string>()) : std::nullopt;
    } else if (!unchanged) {
        // Its hash would make the back end answer "unchanged" to a list we never had.
        _log->warn("image list without images left unread: {}", reply.dump());
    }
    // Raised for an unchanged or unread list too, so listeners may find the earlier addresses, or
    // none.
    _events->dispatch(PlatformEvent::IMAGE_ASSETS_DATA_READY);
}

void UploadedImagesManager::onImageAssetsFailed() { _log->error("imageAssetsDataLoadingFailedEventHandler(event)"); }

}  // namespace rez
