#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/AppFolders.hpp"
#include "platform/managers/web/MultipleAssetsLoader.hpp"

namespace rez {

/// The asset component's device layer: keeps the files of the configuration in step with the server.
///
/// At start it asks for the configuration of the device's density, deletes the cached files that a new one
/// dropped, downloads what is new, changed or missing into the storage folder, stores the configuration, and
/// serves it. Without an answer it starts from the local copies when they are complete, and retries otherwise.
///
/// Downloads are written under a temporary name and renamed, and the configuration is stored only once every
/// file of a batch is in, so the cache never vouches for a file that is bad or absent.
class MobileMultipleAssetLoader : public MultipleAssetsLoader {
public:
    /// `assetsUrl` is the asset host put in front of relative addresses.
    MobileMultipleAssetLoader(const AppFolders& folders, std::string assetsUrl);
    ~MobileMultipleAssetLoader() override;

    void fetchAssetConfig(bool forceToLoadFullRemoteConfig) override;

    const std::string& assetsUrl() const { return _assetsUrl; }
    /// The entry's address: itself when it names its own http(s) host, else on the asset host.
    std::string addressOf(const AssetVO& asset) const;
    /// The local file of a non-remote entry: the downloaded copy, else the shipped one; none when neither exists.
    std::optional<std::filesystem::path> localFileOf(const AssetVO& asset) const;

protected:
    virtual std::string configFolder() const { return "assets/cnfs"; }
    virtual std::string assetConfigfilename() const { return "AssetsConfig.json"; }
    /// The entries of a full reply that must be downloaded, comparing them with the local configuration.
    virtual std::vector<AssetVO> checkForUpdates(const AssetConfigVO& remote, const AssetConfigVO& local) const;

    void onAssetsConfigLoaded(const ServerReply& reply) override;
    void onAssetsConfigFailed() override;
    void onRemoteAssetLoaded(const UrlLoaded& loaded) override;
    void onRemoteAssetLoadingFailed() override;

    const AppFolders& _folders;
    /// The configuration read from the device at the last fetch; none before it or when there is none.
    const AssetConfigVO* localAssetConfig() const { return _localAssetConfigVO.get(); }

private:
    std::string storedAssetConfigPath() const;
    std::string embededAssetConfigPath() const;
    std::shared_ptr<const AssetConfigVO> getLocalAssetConfig() const;
    void tryLoadLocalAssets();
    void checkAssetsToRemove(const AssetConfigVO& remote, const AssetConfigVO& local) const;
    std::vector<AssetVO> checkMissingLocalAssets(const AssetConfigVO& config) const;
    void decide(const std::shared_ptr<const AssetConfigVO>& remote);
    void loadAssets(std::vector<AssetVO> assets, bool fromFullReply);
    void finishBatch();
    void failBatch();
    /// Stores the configuration and serves it; a write that fails is a failed start.
    void adopt(std::shared_ptr<const AssetConfigVO> config);
    bool existsLocally(const AssetVO& asset) const;

    std::string _assetsUrl;
    std::shared_ptr<const AssetConfigVO> _remoteAssetConfigVO;
    std::shared_ptr<const AssetConfigVO> _localAssetConfigVO;
    std::vector<AssetVO> _assetsToLoad;
    std::size_t _totalAssetsToLoad = 0;
    bool _batchFromFullReply = false;
    bool _stoppedForUpdate = false;
};

}  // namespace rez
