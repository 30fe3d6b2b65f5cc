#include "platform/managers/mobile/MobileMultipleAssetLoader.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/IForceUpdateCheck.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/http/AsyncURLRequestManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "platform/vo/assets/AssetConfigVO.hpp"
#include "platform/vo/assets/AssetsConst.hpp"

namespace rez {

namespace {

bool isAbsolute(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

bool sameEntries(const AssetConfigVO& one, const AssetConfigVO& other) {
    return std::equal(one.assets().begin(), one.assets().end(), other.assets().begin(), other.assets().end(),
                      [](const AssetVO& a, const AssetVO& b) { return a.rawText() == b.rawText(); });
}

}  // namespace

MobileMultipleAssetLoader::MobileMultipleAssetLoader(const AppFolders& folders, std::string assetsUrl)
    : _folders(folders), _assetsUrl(std::move(assetsUrl)) {}

MobileMultipleAssetLoader::~MobileMultipleAssetLoader() = default;

std::string MobileMultipleAssetLoader::storedAssetConfigPath() const {
    return configFolder() + std::string(AssetsConst::FOLDER_DELIMITER) + _environment->density() +
           std::string(AssetsConst::FILE_DELIMITER) + assetConfigfilename();
}

// Shipped and stored copies share their relative path.
std::string MobileMultipleAssetLoader::embededAssetConfigPath() const { return storedAssetConfigPath(); }

std::string MobileMultipleAssetLoader::addressOf(const AssetVO& asset) const {
    // Only a web address is taken as it stands: anything else, "file:" included, is a path on the asset host.
    return isAbsolute(asset.url()) ? asset.url() : _assetsUrl + asset.url();
}

std::optional<std::filesystem::path> MobileMultipleAssetLoader::localFileOf(const AssetVO& asset) const {
    std::error_code error;
    for (const auto& file : {_folders.inStorage(asset.path()), _folders.inApp(asset.path())}) {
        if (file && std::filesystem::is_regular_file(*file, error)) return file;
    }
    return std::nullopt;
}

bool MobileMultipleAssetLoader::existsLocally(const AssetVO& asset) const { return localFileOf(asset).has_value(); }

std::shared_ptr<const AssetConfigVO> MobileMultipleAssetLoader::getLocalAssetConfig() const {
    const std::string relative = storedAssetConfigPath();
    const auto stored = _folders.inStorage(relative);
    const auto shipped = _folders.inApp(embededAssetConfigPath());
    for (const auto& file : {stored, shipped}) {
        std::error_code error;
        if (!file || !std::filesystem::exists(*file, error)) continue;
        try {
            return std::make_shared<AssetConfigVO>(FileSystemService::readFromFile(*file), _environment->density());
        } catch (const std::exception& failure) {
            _log->error("Cant find local assets; errorID {},  errorName {},  errorMessage {},  stacktrace: {}", 0,
                        file == stored ? "StoredConfigError" : "ShippedConfigError", failure.what(), file->string());
            // A stored copy that cannot be read vouches for nothing: the shipped copy stands in, and the next
            // complete download stores a new one.
            if (file == stored) {
                try {
                    FileSystemService::deleteFile(*file);
                } catch (const FileError& deletion) {
                    _log->error("something wrong, when trying to remove file {}", deletion.what());
                }
            }
        }
    }
    return nullptr;
}

void MobileMultipleAssetLoader::fetchAssetConfig(bool forceToLoadFullRemoteConfig) {
    _localAssetConfigVO = getLocalAssetConfig();
    std::optional<std::string> hash;
    if (!forceToLoadFullRemoteConfig && _localAssetConfigVO) hash = _localAssetConfigVO->hash();
    _apiService->getAssetsConfig(hash);
}

void MobileMultipleAssetLoader::onAssetsConfigLoaded(const ServerReply& reply) {
    if (_stoppedForUpdate) return;
    _events->dispatch(PlatformEvent::ASSETS_LOADING_RESUME);
    stopServerPolling();
    if (!reply.reply || !reply.reply->is_object()) {
        _log->info("no data for remote asset config: ASSETS_CONFIG_FAILED");
        tryLoadLocalAssets();
        return;
    }
    if (_applicationVersionController->needForceUpdate(reply)) {
        _log->info("Need force update STOP asset loading");
        _stoppedForUpdate = true;
        return;
    }
    std::shared_ptr<const AssetConfigVO> remote;
    try {
        remote = std::make_shared<AssetConfigVO>(reply.reply->dump(), _environment->density());
    } catch (const std::exception& failure) {
        _log->error("can't parse remote assetConfig {}", failure.what());
        tryLoadLocalAssets();
        return;
    }
    _remoteAssetConfigVO = remote;
    if (const auto root = _folders.inStorage(AssetsConst::ASSETS_FOLDER)) {
        // The desktop has no backup flag to set on the folder; making it is all there is to do.
        std::error_code error;
        std::filesystem::create_directories(*root, error);
    }
    _localAssetConfigVO = getLocalAssetConfig();
    decide(remote);
}

void MobileMultipleAssetLoader::decide(const std::shared_ptr<const AssetConfigVO>& remote) {
    const std::shared_ptr<const AssetConfigVO> local = _localAssetConfigVO;
    if (remote->isChanged()) {
        std::vector<AssetVO> toLoad;
        if (local) {
            toLoad = checkForUpdates(*remote, *local);
            checkAssetsToRemove(*remote, *local);
        } else {
            std::copy_if(remote->assets().begin(), remote->assets().end(), std::back_inserter(toLoad),
                         [](const AssetVO& asset) { return !asset.isRemote(); });
        }
        if (!toLoad.empty()) {
            loadAssets(std::move(toLoad), true);
        } else if (!local || !sameEntries(*remote, *local)) {
            // Dropped or changed entries take effect now, and the next offline start trusts the new list.
            adopt(remote->clone());
        } else {
            serveAssets(*local);
        }
        return;
    }
    if (!local) {
        _log->info("ASSETS_LOADING_FAILED: no _localAssetConfigVO");
        startServerPolling();
        return;
    }
    std::vector<AssetVO> missing = checkMissingLocalAssets(*local);
    if (missing.empty()) {
        serveAssets(*local);
    } else {
        loadAssets(std::move(missing), false);
    }
}

std::vector<AssetVO> MobileMultipleAssetLoader::checkForUpdates(const AssetConfigVO& remote, const AssetConfigVO& local) const {
    std::vector<AssetVO> toLoad;
    for (const std::string& path : remote.getAssetsPaths()) {
        const AssetVO& fresh = *remote.getAssetByPath(path);
        const auto known = std::find_if(local.assets().begin(), local.assets().end(),
                                        [&path](const AssetVO& asset) { return asset.path() == path; });
        if (known == local.assets().end()) {
            toLoad.push_back(fresh);
            continue;
        }
        const AssetVO& old = *local.getAssetByPath(path);
        const bool present = existsLocally(old);
        if (old.isRemote()) {
            // Remote files are never kept; one that has become local must be fetched unless it is already here.
            if (!fresh.isRemote() && !present) toLoad.push_back(fresh);
        } else if (!present || old.hash() != fresh.hash() || old.versionNumber() < fresh.versionNumber()) {
            toLoad.push_back(fresh);
        }
    }
    return toLoad;
}

void MobileMultipleAssetLoader::checkAssetsToRemove(const AssetConfigVO& remote, const AssetConfigVO& local) const {
    const std::vector<std::string>& kept = remote.getAssetsPaths();
    for (const AssetVO& asset : local.assets()) {
        if (std::find(kept.begin(), kept.end(), asset.path()) != kept.end()) continue;
        const auto file = _folders.inStorage(asset.path());
        if (!file) continue;
        try {
            FileSystemService::deleteFile(*file);
        } catch (const FileError& failure) {
            _log->error("something wrong, when trying to remove file {}", failure.what());
        }
    }
}

std::vector<AssetVO> MobileMultipleAssetLoader::checkMissingLocalAssets(const AssetConfigVO& config) const {
    std::vector<AssetVO> missing;
    std::copy_if(config.assets().begin(), config.assets().end(), std::back_inserter(missing),
                 [this](const AssetVO& asset) { return !asset.isRemote() && !existsLocally(asset); });
    return missing;
}

void MobileMultipleAssetLoader::loadAssets(std::vector<AssetVO> assets, bool fromFullReply) {
    if (!_assetsToLoad.empty()) _urlManager->cleanAll();
    _assetsToLoad = std::move(assets);
    _totalAssetsToLoad = _assetsToLoad.size();
    _batchFromFullReply = fromFullReply;
    // A copy: a request's outcome never comes during the call, but the batch may be replaced meanwhile.
    const std::vector<AssetVO> batch = _assetsToLoad;
    for (const AssetVO& asset : batch) {
        _urlManager->load(nullptr, PlatformEvent::REMOTE_ASSET_LOADED, PlatformEvent::REMOTE_ASSET_FAILED, true,
                          addressOf(asset));
    }
}

void MobileMultipleAssetLoader::onRemoteAssetLoaded(const UrlLoaded& loaded) {
    if (_assetsToLoad.empty()) return;
    const AssetConfigVO* config = _batchFromFullReply ? _remoteAssetConfigVO.get() : _localAssetConfigVO.get();
    const AssetVO* asset = config != nullptr ? config->getAssetByUrl(loaded.requestUrl) : nullptr;
    if (asset == nullptr) {
        _log->error("can't find asset in config for url {}", loaded.requestUrl);
        failBatch();
        return;
    }
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&loaded.body);
    const auto file = _folders.inStorage(asset->path());
    if (bytes == nullptr || !file) {
        _log->error("not a file for {}: {}", asset->path(), loaded.requestUrl);
        failBatch();
        return;
    }
    try {
        FileSystemService::writeBinaryToFile(*file, *bytes);
    } catch (const FileError& failure) {
        _log->error("cannot store asset {}: {}", asset->path(), failure.what());
        failBatch();
        return;
    }
    const std::string path = asset->path();
    const auto done =
        std::find_if(_assetsToLoad.begin(), _assetsToLoad.end(), [&path](const AssetVO& each) { return each.path() == path; });
    if (done != _assetsToLoad.end()) _assetsToLoad.erase(done);
    const double ratio = 1.0 - static_cast<double>(_assetsToLoad.size()) / static_cast<double>(_totalAssetsToLoad);
    _events->dispatch(PlatformEvent::LOADING_ASSETS, LoadingProgress{ratio});
    if (_assetsToLoad.empty()) finishBatch();
}

void MobileMultipleAssetLoader::finishBatch() {
    adopt(_batchFromFullReply ? _remoteAssetConfigVO->clone() : _localAssetConfigVO);
}

void MobileMultipleAssetLoader::adopt(std::shared_ptr<const AssetConfigVO> config) {
    const auto file = _folders.inStorage(storedAssetConfigPath());
    try {
        if (!file) throw FileError("no place for " + storedAssetConfigPath());
        FileSystemService::writeToFile(*file, nlohmann::json::parse(config->rawData()));
    } catch (const std::exception& failure) {
        _log->error("cannot store the asset configuration: {}", failure.what());
        startServerPolling();
        return;
    }
    _localAssetConfigVO = std::move(config);
    serveAssets(*_localAssetConfigVO);
}

void MobileMultipleAssetLoader::onRemoteAssetLoadingFailed() {
    if (_assetsToLoad.empty()) return;
    _log->info("asset fail");
    failBatch();
}

void MobileMultipleAssetLoader::failBatch() {
    // The rest of the batch is not heard any more; what was written stays, and the old configuration decides.
    _urlManager->cleanAll();
    _assetsToLoad.clear();
    startServerPolling();
}

void MobileMultipleAssetLoader::onAssetsConfigFailed() {
    if (!_stoppedForUpdate) tryLoadLocalAssets();
}

void MobileMultipleAssetLoader::tryLoadLocalAssets() {
    _localAssetConfigVO = getLocalAssetConfig();
    if (!_localAssetConfigVO) {
        startServerPolling();
        return;
    }
    if (!checkMissingLocalAssets(*_localAssetConfigVO).empty()) {
        _log->info("fail to load local assets: need files to load remotely");
        startServerPolling();
        return;
    }
    serveAssets(*_localAssetConfigVO);
}

}  // namespace rez
