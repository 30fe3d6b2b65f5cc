#include "platform/managers/mobile/MobileAssetsManager.hpp"

#include <pugixml.hpp>

#include <fmt/format.h>
#include <algorithm>
#include <utility>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/display/Texture.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/storage/FileIo.hpp"
#include "engine/text/BitmapFont.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/IForceUpdateCheck.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/http/AsyncURLRequestManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "platform/vo/assets/AssetConfigVO.hpp"

namespace rez {

// The needs of the layers below are resolved here too, where the manager is made, so their classes are complete.

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

MobileAssetsManager::MobileAssetsManager(const AppFolders& folders, std::string assetsUrl, IByteFetcher* fetcher)
    : MobileMultipleAssetLoader(folders, std::move(assetsUrl)), _store(fetcher) {}

MobileAssetsManager::~MobileAssetsManager() = default;

void MobileAssetsManager::postConstruct() {
    _log->info("SCALE FACTOR {}", _environment->assetsScaleFactor());
    _store.setScaleFactor(static_cast<float>(_environment->assetsScaleFactor()));
    _constructed = true;
    initializeEmbeddedAssets();
    listenToDownloads();
    _store.listen(*this, AssetStoreEvent::PROGRESS, [this](const AssetProgress& progress) { updateRequestLoading(progress); });
    _store.listen(*this, AssetStoreEvent::FAILED, [this](const AssetFailure& failure) { onStoreFileFailed(failure); });
    _events->dispatch(AppEvent::ASSET_MANAGER_CONSTRUCTED);
    _store.listen(*this, AssetStoreEvent::TEXTURES_RESTORED, [this] { onTexturesRestored(); });
}

void MobileAssetsManager::initializeEmbeddedAssets() {
    _log->info("embedded assets density {}", _environment->density());
    if (auto atlas = getEmbeddedTexture()) addTextureAtlas(std::string(EMBEDDED_ATLAS_TOKEN), std::move(atlas));
    _events->dispatch(AppEvent::EMBEDDED_ASSETS_INITIALIZED);
}

std::shared_ptr<TextureAtlas> MobileAssetsManager::getEmbeddedTexture() const {
    const std::string base = fmt::format("{}/{}/{}", EMBEDDED_FOLDER, _environment->density(), EMBEDDED_ATLAS_NAME);
    const auto picturePath = _folders.inApp(base + ".png");
    const auto descriptionPath = _folders.inApp(base + ".xml");
    const std::optional<std::string> picture = picturePath ? FileIo::read(*picturePath) : std::nullopt;
    const std::optional<std::string> description = descriptionPath ? FileIo::read(*descriptionPath) : std::nullopt;
    std::optional<Bitmap> bitmap;
    if (picture) {
        bitmap = ImageCodec::decode(std::span(reinterpret_cast<const std::uint8_t*>(picture->data()), picture->size()));
    }
    pugi::xml_document xml;
    if (!bitmap || !description || !xml.load_buffer(description->data(), description->size())) {
        _log->error("the embedded atlas {} cannot be read", base);
        return nullptr;
    }
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<const Bitmap>(std::move(*bitmap))),
                                    static_cast<float>(_environment->assetsScaleFactor()));
    auto atlas = TextureAtlas::fromXml(std::move(texture), xml, std::string(EMBEDDED_ATLAS_TOKEN));
    if (!atlas) _log->error("the embedded atlas {} has no readable description", base);
    return atlas;
}

void MobileAssetsManager::loadFromLocalStoreRequestedAssets(const std::vector<std::string>& tokens) {
    std::vector<std::string> served;
    for (const AssetVO& asset : assetsToRead()) {
        if (std::find(tokens.begin(), tokens.end(), asset.token()) == tokens.end()) continue;
        served.push_back(asset.token());
        std::string source;
        if (asset.isRemote()) {
            source = addressOf(asset);
        } else if (const auto file = localFileOf(asset)) {
            source = file->string();
        } else if (const auto shipped = _folders.inApp(asset.path())) {
            // The store reports the missing file, so the wait ends in a failure.
            source = shipped->string();
        }
        std::vector<std::string>& loading = _currentlyLoadingRequestedAssets[asset.token()];
        if (source.empty() || std::find(loading.begin(), loading.end(), source) != loading.end()) continue;
        loading.push_back(source);
        _queuedSources.push_back(source);
        _store.enqueue(source);
    }
    for (const std::string& token : tokens) {
        if (std::find(served.begin(), served.end(), token) == served.end()) _unservedTokens.push_back(token);
    }
    if (!_store.loading()) startLoad();
}

void MobileAssetsManager::prepareAssets(const std::vector<std::string>& tokens) {
    const AssetConfigVO* local = localAssetConfig();
    if (local == nullptr) return;
    // The device's copy is what a warm start serves; a download that replaces a file makes the store decode it
    // again, so preparing early never serves an old picture.
    for (const AssetVO& asset : local->assets()) {
        if (asset.isRemote() || std::find(tokens.begin(), tokens.end(), asset.token()) == tokens.end()) continue;
        if (const auto file = localFileOf(asset)) _store.prepare(file->string());
    }
}

void MobileAssetsManager::startLoad() {
    _loadingSources = std::exchange(_queuedSources, {});
    _store.loadQueue();
}

void MobileAssetsManager::updateRequestLoading(const AssetProgress& progress) {
    removeLoadedAssetFromLoading();
    if (progress.ratio < 1) return;
    // Every file of the finished load is in or has failed: none of them is on its way any more.
    for (auto& [token, loading] : _currentlyLoadingRequestedAssets) {
        std::erase_if(loading, [this](const std::string& source) {
            return std::find(_loadingSources.begin(), _loadingSources.end(), source) != _loadingSources.end();
        });
    }
    _loadingSources.clear();
    bool unserved = false;
    for (const std::string& token : std::exchange(_unservedTokens, {})) {
        if (isInStore(token)) continue;
        _log->error("requested asset is served by no entry: {}", token);
        unserved = true;
    }
    if (unserved) _events->dispatch(PlatformEvent::REQUESTED_ASSET_FAILED);
    _events->dispatch(PlatformEvent::REQUESTED_ASSET_LOADED);
    // A listener may have started the next load already.
    if (!_store.loading() && _store.queuedCount() > 0) startLoad();
}

void MobileAssetsManager::removeLoadedAssetFromLoading() {
    for (auto& [token, loading] : _currentlyLoadingRequestedAssets) {
        if (_store.getBitmapFont(token) || _store.getTextureAtlas(token)) {
            loading.clear();
            continue;
        }
        if (contains(token, "font")) continue;
        const bool xml = _store.getXml(token) != nullptr;
        const bool texture = _store.getTexture(token) != nullptr;
        const bool sound = _store.getSound(token) != nullptr;
        std::erase_if(loading, [&](const std::string& source) {
            return (xml && (contains(source, ".xml") || contains(source, ".pex"))) ||
                   (texture && (contains(source, ".png") || contains(source, ".jpg") || contains(source, ".atf"))) ||
                   (sound && contains(source, ".mp3"));
        });
    }
}

void MobileAssetsManager::onStoreFileFailed(const AssetFailure& failure) {
    _log->error("requested asset {} failed: {} ({})", failure.name, failure.reason, failure.source);
    // Out of the loading list, so that the next request for the token loads the file again.
    for (auto& [token, loading] : _currentlyLoadingRequestedAssets) std::erase(loading, failure.source);
    _events->dispatch(PlatformEvent::REQUESTED_ASSET_FAILED);
}

void MobileAssetsManager::onTexturesRestored() {
    _events->dispatch(PlatformEvent::ON_TEXTURES_BEGIN_RESTORING);
    _wallClock->cancel(_restoredTimer);
    _restoredTimer = _wallClock->setTimeout(*this, TEXTURES_RESTORED_DELAY_MS,
                                            [this] { _events->dispatch(PlatformEvent::ON_TEXTURES_RESTORED); });
}

bool MobileAssetsManager::isInStore(std::string_view token) const {
    return getTextureAtlas(token) || getTexture(token) || getXml(token) || getSound(token) || getBitmapFont(token);
}

void MobileAssetsManager::removeAssets(const std::string& viewToken) {
    disposeDynamicAssets(viewToken);
    const std::vector<std::string> held = getTokensByView(viewToken);
    _log->info("removeAssets: for token {}  {}", viewToken, fmt::format("{}", fmt::join(held, ",")));
    for (const std::string& token : held) {
        if (removeUsedToken(viewToken, token)) unload(token);
    }
}

void MobileAssetsManager::unload(const std::string& token) {
    if (getTextureAtlas(token)) {
        removeTextureAtlas(token);
        removeTexture(token);
    } else if (getTexture(token)) {
        removeTexture(token);
    } else if (getXml(token)) {
        removeXml(token);
    } else if (getSound(token)) {
        removeSound(token);
    } else if (getBitmapFont(token)) {
        removeBitmapFont(token);
    }
}

std::shared_ptr<Texture> MobileAssetsManager::getTexture(std::string_view token) const { return _store.getTexture(token); }
std::shared_ptr<TextureAtlas> MobileAssetsManager::getTextureAtlas(std::string_view token) const {
    return _store.getTextureAtlas(token);
}
std::shared_ptr<const pugi::xml_document> MobileAssetsManager::getXml(std::string_view token) const {
    return _store.getXml(token);
}
std::shared_ptr<const Sound> MobileAssetsManager::getSound(std::string_view token) const { return _store.getSound(token); }
std::shared_ptr<BitmapFont> MobileAssetsManager::getBitmapFont(std::string_view token) const {
    return _store.getBitmapFont(token);
}

void MobileAssetsManager::removeTexture(std::string_view token) { _store.removeTexture(token); }
void MobileAssetsManager::removeTextureAtlas(std::string_view token) { _store.removeTextureAtlas(token); }
void MobileAssetsManager::removeXml(std::string_view token) { _store.removeXml(token); }
void MobileAssetsManager::removeSound(std::string_view token) { _store.removeSound(token); }
void MobileAssetsManager::removeBitmapFont(std::string_view token) { _store.removeBitmapFont(token); }

void MobileAssetsManager::addTextureAtlas(std::string token, std::shared_ptr<TextureAtlas> atlas) {
    _store.addTextureAtlas(std::move(token), std::move(atlas));
}

std::vector<std::string> MobileAssetsManager::getTokensWhichWillBeLoaded(const std::string& viewToken,
                                                                         const std::vector<std::string>& tokens) {
    return MultipleAssetsLoader::getTokensWhichWillBeLoaded(viewToken, tokens);
}

void MobileAssetsManager::storeDynamicAsset(const std::string& viewToken, std::shared_ptr<DynamicAsset> asset) {
    MultipleAssetsLoader::storeDynamicAsset(viewToken, std::move(asset));
}

void MobileAssetsManager::disposeDynamicAssets(const std::string& viewToken) {
    MultipleAssetsLoader::disposeDynamicAssets(viewToken);
}

void MobileAssetsManager::fetchAssetConfig(bool forceToLoadFullRemoteConfig) {
    MobileMultipleAssetLoader::fetchAssetConfig(forceToLoadFullRemoteConfig);
}

bool MobileAssetsManager::isAssetLoading(std::string_view token) const { return MultipleAssetsLoader::isAssetLoading(token); }

}  // namespace rez
