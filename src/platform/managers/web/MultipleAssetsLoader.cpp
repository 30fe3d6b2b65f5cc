/*
 * Records which view holds which asset token and which run-time textures, and retries a failed
 * configuration load. Holds live in one map from view to tokens, so a token's use count is worked
 * out by scanning that map, not stored. A view's request goes through getTokensWhichWillBeLoaded,
 * which picks the tokens to load and records the holds in one pass; removeUsedToken ends a hold
 * and tells whether any is left. The retry is a single clock handle shared by startServerPolling,
 * stopServerPolling and the connectivity binding, so at most one waits at a time.
 */
#include "platform/managers/web/MultipleAssetsLoader.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/image/Bitmap.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IForceUpdateCheck.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/DynamicAsset.hpp"
#include "platform/utils/common/http/AsyncURLRequestManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "platform/vo/assets/AssetConfigVO.hpp"

namespace rez {

// The connectivity flag is bound to the private isConnected(bool), which is how a reconnect
// reaches a waiting retry.
MultipleAssetsLoader::MultipleAssetsLoader()
    : _log(Logging::getLogger("AssetsManager")),
      _events(this),
      _frames(this),
      _apiService(this, "ApiService"),
      _environment(this, "Environment"),
      _urlManager(this, "AsyncUrlManager"),
      _applicationVersionController(this, "ApplicationVersionController"),
      _isConnected(this, "NetworkManager", &IConnectivity::isConnected, &MultipleAssetsLoader::isConnected) {}

MultipleAssetsLoader::~MultipleAssetsLoader() = default;

// Kept out of the constructor: the four handlers are pure virtual in this class, so an event
// arriving before the derived part exists would have nothing to run.
void MultipleAssetsLoader::listenToDownloads() {
    _events->listen(this, PlatformEvent::ASSETS_CONFIG_LOADED, &MultipleAssetsLoader::onAssetsConfigLoaded);
    _events->listen(this, PlatformEvent::ASSETS_CONFIG_FAILED, &MultipleAssetsLoader::onAssetsConfigFailed);
    _events->listen(this, PlatformEvent::REMOTE_ASSET_LOADED, &MultipleAssetsLoader::onRemoteAssetLoaded);
    _events->listen(this, PlatformEvent::REMOTE_ASSET_FAILED, &MultipleAssetsLoader::onRemoteAssetLoadingFailed);
}

void MultipleAssetsLoader::serveAssets(const AssetConfigVO& config) {
    // The list is replaced before the event goes out, so a listener that reads assetsToRead() at
    // once finds the new entries.
    _assetsToRead = config.assets();
    _events->dispatch(PlatformEvent::ASSETS_LOADED);
}

void MultipleAssetsLoader::startServerPolling() {
    // Raised on every failure, also when a retry is already waiting and the rest of the method is
    // skipped.
    _events->dispatch(PlatformEvent::ASSETS_LOADING_FAILED);
    if (retryWaiting()) {
        _log->info("server polling already started");
        return;
    }
    _serverPolling = _frames->delayCall(*this, SERVER_POLLING_TIMEOUT, [this] {
        // Cleared before the fetch: if the fetch fails straight away, startServerPolling must not
        // take this spent handle for a waiting retry and return early.
        _serverPolling = {};
        fetchAssetConfig(true);
    });
}

void MultipleAssetsLoader::stopServerPolling() {
    _frames->remove(_serverPolling);
    _serverPolling = {};
}

bool MultipleAssetsLoader::retryWaiting() const { return _serverPolling.active(); }

void MultipleAssetsLoader::isConnected(bool connected) {
    // Being connected while no retry waits is the normal case and must not cause an extra fetch.
    if (!connected || !retryWaiting()) return;
    // The timer goes first, or it would fire later and ask for the configuration a second time.
    stopServerPolling();
    fetchAssetConfig(true);
}

// Returns a copy, so a caller can walk the result and call removeUsedToken for the same view
// without disturbing its own loop.
std::vector<std::string> MultipleAssetsLoader::getTokensByView(const std::string& viewToken) const {
    const auto found = _tokensByViews.find(viewToken);
    return found == _tokensByViews.end() ? std::vector<std::string>{} : found->second;
}

// Keeps the order asked and drops repeats. For [a, b, a], with a new and b held by another view,
// in the store and not loading, the result is [a], while the view is recorded as holding both a
// and b.
std::vector<std::string> MultipleAssetsLoader::getTokensWhichWillBeLoaded(const std::string& viewToken,
                                                                          const std::vector<std::string>& tokens) {
    std::vector<std::string> toLoad;
    for (const std::string& token : tokens) {
        // Asked before the view is recorded, so that a view never waits again for a token it already holds. A held
        // token that is absent, because its file failed, is loaded again rather than taken as there.
        const bool wanted = tokenUsesAmount(token) == 0 || isAssetLoading(token) || !isInStore(token);
        if (wanted && std::find(toLoad.begin(), toLoad.end(), token) == toLoad.end()) toLoad.push_back(token);
        storeUsedToken(viewToken, token);
    }
    return toLoad;
}

void MultipleAssetsLoader::storeUsedToken(const std::string& viewToken, const std::string& token) {
    std::vector<std::string>& held = _tokensByViews[viewToken];
    if (std::find(held.begin(), held.end(), token) == held.end()) held.push_back(token);
}

// The result is about all views, not this one: it is also true for a token that nobody held to
// begin with. A view whose last token goes keeps an empty list in the map.
bool MultipleAssetsLoader::removeUsedToken(const std::string& viewToken, const std::string& token) {
    const auto found = _tokensByViews.find(viewToken);
    if (found != _tokensByViews.end()) std::erase(found->second, token);
    return tokenUsesAmount(token) == 0;
}

// Each view counts once, since storeUsedToken never puts a token twice in the same list.
int MultipleAssetsLoader::tokenUsesAmount(std::string_view token) const {
    int uses = 0;
    for (const auto& [view, held] : _tokensByViews) {
        if (std::find(held.begin(), held.end(), token) != held.end()) ++uses;
    }
    return uses;
}

std::size_t MultipleAssetsLoader::heldTokenCount() const {
    std::size_t holds = 0;
    for (const auto& [view, held] : _tokensByViews) holds += held.size();
    return holds;
}

std::size_t MultipleAssetsLoader::dynamicAssetCount() const {
    std::size_t kept = 0;
    for (const auto& [view, assets] : _dynamicAssetsByViews) kept += assets.size();
    return kept;
}

std::vector<MultipleAssetsLoader::DynamicAssetHolder> MultipleAssetsLoader::dynamicAssetHolders() const {
    std::vector<DynamicAssetHolder> holders;
    for (const auto& [view, assets] : _dynamicAssetsByViews) {
        // disposeDynamicAssets leaves an empty list behind for its view; such views hold nothing
        // and are left out.
        if (assets.empty()) continue;
        DynamicAssetHolder holder{view, assets.size(), 0};
        for (const auto& asset : assets) {
            if (const auto& bitmap = asset->bitmapData()) {
                // Four bytes a pixel, so a 256 by 128 bitmap adds 131072. The sides are widened
                // before multiplying to keep large products out of int range. An asset without a
                // bitmap counts in `assets` but adds no bytes.
                holder.bytes += static_cast<std::size_t>(bitmap->width()) * static_cast<std::size_t>(bitmap->height()) * 4;
            }
        }
        holders.push_back(std::move(holder));
    }
    std::sort(holders.begin(), holders.end(), [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
    return holders;
}

// A token with no entry and a token whose list has run empty both count as not loading.
bool MultipleAssetsLoader::isAssetLoading(std::string_view token) const {
    const auto found = _currentlyLoadingRequestedAssets.find(token);
    return found != _currentlyLoadingRequestedAssets.end() && !found->second.empty();
}

void MultipleAssetsLoader::storeDynamicAsset(const std::string& viewToken, std::shared_ptr<DynamicAsset> asset) {
    if (!asset) return;
    std::vector<std::shared_ptr<DynamicAsset>>& kept = _dynamicAssetsByViews[viewToken];
    // A view that lives long draws its texts again and again and lets go of each old texture; its pixels are freed
    // here, or the list would keep every one of them until the view goes.
    std::erase_if(kept, [](const std::shared_ptr<DynamicAsset>& old) {
        if (!old->abandoned()) return false;
        old->dispose();
        return true;
    });
    kept.push_back(std::move(asset));
}

void MultipleAssetsLoader::disposeDynamicAssets(const std::string& viewToken) {
    const auto found = _dynamicAssetsByViews.find(viewToken);
    if (found == _dynamicAssetsByViews.end()) return;
    // Taken off the list first: a disposal that stores a new texture for the view must not disturb the walk.
    std::vector<std::shared_ptr<DynamicAsset>> assets = std::exchange(found->second, {});
    for (auto it = assets.rbegin(); it != assets.rend(); ++it) (*it)->dispose();
    // Memory is given back as each record is disposed, so there is nothing left for a collection to do.
}

}  // namespace rez
