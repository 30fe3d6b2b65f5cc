#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/vo/assets/AssetVO.hpp"

namespace rez {

class AssetConfigVO;
class AsyncURLRequestManager;
class DynamicAsset;
class EnvironmentUtil;
class EventDispatcher;
class FrameClock;
class IForceUpdateCheck;
class ILogger;
class ServerApiService;

/// The asset component's bookkeeping: which view holds which token, which files of a token are still on their
/// way, the run-time textures of each view, the list of files that tokens are served from, and the retry of a
/// failed start.
///
/// The device layer above it keeps the files in step with the server; the asset manager on top serves tokens.
class MultipleAssetsLoader : public Wireable {
public:
    /// Seconds on the frame clock before a failed start asks for the configuration again.
    static constexpr double SERVER_POLLING_TIMEOUT = 5;

    MultipleAssetsLoader();
    ~MultipleAssetsLoader() override;

    /// Reads the device's configuration again and asks the back end for the current one.
    virtual void fetchAssetConfig(bool forceToLoadFullRemoteConfig) = 0;

    /// The tokens of the view, in the order first asked; empty for a view that holds nothing.
    std::vector<std::string> getTokensByView(const std::string& viewToken) const;
    std::vector<std::string> getTokensWhichWillBeLoaded(const std::string& viewToken, const std::vector<std::string>& tokens);
    /// The number of views that hold the token.
    int tokenUsesAmount(std::string_view token) const;
    bool isAssetLoading(std::string_view token) const;
    void storeDynamicAsset(const std::string& viewToken, std::shared_ptr<DynamicAsset> asset);
    void disposeDynamicAssets(const std::string& viewToken);

    /// How many holds views have on tokens, one a view and token, and how many run-time textures views keep: both
    /// return to the same figures each time the same screens show.
    std::size_t heldTokenCount() const;
    std::size_t dynamicAssetCount() const;
    /// The views that keep run-time textures, with how many each keeps and the bytes of their pixels, the largest
    /// holder first: what to look at when the count above keeps rising.
    struct DynamicAssetHolder {
        std::string viewToken;
        std::size_t assets = 0;
        std::size_t bytes = 0;
    };
    std::vector<DynamicAssetHolder> dynamicAssetHolders() const;

    /// The entries tokens are loaded from; empty until "assets_loaded".
    const std::vector<AssetVO>& assetsToRead() const { return _assetsToRead; }
    bool retryWaiting() const;

protected:
    /// Starts hearing the back end's replies and the downloads.
    void listenToDownloads();
    virtual void onAssetsConfigLoaded(const ServerReply& reply) = 0;
    virtual void onAssetsConfigFailed() = 0;
    virtual void onRemoteAssetLoaded(const UrlLoaded& loaded) = 0;
    virtual void onRemoteAssetLoadingFailed() = 0;

    /// Serves the configuration's entries and raises "assets_loaded".
    void serveAssets(const AssetConfigVO& config);
    /// Raises "assets_loading_failed" and asks again, with no hash, after `SERVER_POLLING_TIMEOUT`; a retry
    /// already waiting stays the one.
    void startServerPolling();
    void stopServerPolling();

    /// Whether the store holds anything under the token.
    virtual bool isInStore(std::string_view token) const = 0;

    void storeUsedToken(const std::string& viewToken, const std::string& token);
    /// Ends the view's hold on the token; true when no view holds it any more.
    bool removeUsedToken(const std::string& viewToken, const std::string& token);

    /// Files queued for each token and not yet seen in the store: a token is loading while its list is not empty.
    std::map<std::string, std::vector<std::string>, std::less<>> _currentlyLoadingRequestedAssets;
    std::shared_ptr<ILogger> _log;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<FrameClock> _frames;
    Inject<ServerApiService> _apiService;
    Inject<EnvironmentUtil> _environment;
    Inject<AsyncURLRequestManager> _urlManager;
    Inject<IForceUpdateCheck> _applicationVersionController;

private:
    /// A reconnect cuts a waiting retry short.
    void isConnected(bool connected);

    std::map<std::string, std::vector<std::string>, std::less<>> _tokensByViews;
    std::map<std::string, std::vector<std::shared_ptr<DynamicAsset>>, std::less<>> _dynamicAssetsByViews;
    std::vector<AssetVO> _assetsToRead;
    ClockHandle _serverPolling;

    Bound<bool> _isConnected;
};

}  // namespace rez
