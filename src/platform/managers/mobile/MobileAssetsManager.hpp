#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetStore.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/mobile/MobileMultipleAssetLoader.hpp"

namespace rez {

class IByteFetcher;

/// The asset manager, registered as "AssetsManager": loads the files of the tokens that views ask for into the
/// GPU asset store, from the device or, for remote entries, from the asset host, counts which view holds what
/// and unloads a token when its last holder lets it go.
///
/// It also puts the embedded no-network atlas in place at start and tells when textures have been restored
/// after a lost GPU context. A token that nothing serves, or whose file fails, ends its wait with "requested
/// asset loading failed", and a failed file is loaded afresh when it is asked for again.
class MobileAssetsManager final : public MobileMultipleAssetLoader, public IAssetsManager {
public:
    static constexpr std::string_view EMBEDDED_ATLAS_TOKEN = "no-network-popup-token";
    static constexpr std::string_view EMBEDDED_ATLAS_NAME = "no-network-popup";
    /// The embedded atlas's folder in the app folder, below which lies one folder per density.
    static constexpr std::string_view EMBEDDED_FOLDER = "assets/embedded";
    static constexpr WallClock::Milliseconds TEXTURES_RESTORED_DELAY_MS = 2000;

    /// `fetcher` brings the files of remote entries.
    MobileAssetsManager(const AppFolders& folders, std::string assetsUrl, IByteFetcher* fetcher);
    ~MobileAssetsManager() override;

    /// The GPU asset store; the frame loop polls it.
    AssetStore& assetStore() { return _store; }

    /// Sets the texture scale, puts the embedded atlas in place, starts hearing the downloads and the store.
    void postConstruct() override;

    void loadFromLocalStoreRequestedAssets(const std::vector<std::string>& tokens) override;
    void prepareAssets(const std::vector<std::string>& tokens) override;
    std::shared_ptr<Texture> getTexture(std::string_view token) const override;
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view token) const override;
    std::shared_ptr<const pugi::xml_document> getXml(std::string_view token) const override;
    std::shared_ptr<const Sound> getSound(std::string_view token) const override;
    std::shared_ptr<BitmapFont> getBitmapFont(std::string_view token) const override;
    void removeTexture(std::string_view token) override;
    void removeTextureAtlas(std::string_view token) override;
    void removeXml(std::string_view token) override;
    void removeSound(std::string_view token) override;
    void removeBitmapFont(std::string_view token) override;
    void addTextureAtlas(std::string token, std::shared_ptr<TextureAtlas> atlas) override;
    void removeAssets(const std::string& viewToken) override;
    std::vector<std::string> getTokensWhichWillBeLoaded(const std::string& viewToken,
                                                        const std::vector<std::string>& tokens) override;
    void storeDynamicAsset(const std::string& viewToken, std::shared_ptr<DynamicAsset> asset) override;
    void disposeDynamicAssets(const std::string& viewToken) override;
    void fetchAssetConfig(bool forceToLoadFullRemoteConfig = false) override;
    bool constructed() const override { return _constructed; }
    bool isAssetLoading(std::string_view token) const override;

private:
    /// The embedded atlas of the device's density from the app folder; none, with a log line, when it cannot be read.
    std::shared_ptr<TextureAtlas> getEmbeddedTexture() const;
    void initializeEmbeddedAssets();
    void startLoad();
    void updateRequestLoading(const AssetProgress& progress);
    void removeLoadedAssetFromLoading();
    void onStoreFileFailed(const AssetFailure& failure);
    void onTexturesRestored();
    bool isInStore(std::string_view token) const override;
    /// Unloads the first kind held under the token: atlas with its texture, texture, XML, sound, bitmap font.
    void unload(const std::string& token);

    AssetStore _store;
    bool _constructed = false;
    /// Files handed to the store for its next load, and those of the load under way.
    std::vector<std::string> _queuedSources;
    std::vector<std::string> _loadingSources;
    /// Tokens asked for that no entry serves: they fail at the end of the load unless something else put them in.
    std::vector<std::string> _unservedTokens;
    TimerHandle _restoredTimer;

    Inject<WallClock> _wallClock{this};
};

}  // namespace rez
