#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

namespace rez {

class BitmapFont;
class DynamicAsset;
class Sound;
class Texture;
class TextureAtlas;

/// The game's art, fonts, documents and sounds by asset token (registered as "AssetsManager"): views ask for
/// their tokens, hold them while they show, and release them when they go.
///
/// A token is the base name of its files. Under one token the store keeps at most one atlas, texture, XML
/// document, sound and bitmap font. Loads report on the global dispatcher: "requested asset loaded" each time
/// the loading queue has run empty, "requested asset loading failed" when a file or a token cannot be loaded.
class IAssetsManager {
public:
    virtual ~IAssetsManager() = default;

    /// Queues every file of the served configuration whose token is listed, each file once while its token is
    /// loading, and starts the queue unless it runs. Callable once "assets_loaded" has been raised.
    virtual void loadFromLocalStoreRequestedAssets(const std::vector<std::string>& tokens) = 0;
    /// Starts decoding, from the device's configuration, the local files of tokens that the next request is
    /// expected to ask for, so that it finds them decoded or under way. Nothing is served or raised by it.
    virtual void prepareAssets(const std::vector<std::string>& tokens) { (void)tokens; }

    // Each gives what the store holds under the token, or none.
    virtual std::shared_ptr<Texture> getTexture(std::string_view token) const = 0;
    virtual std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view token) const = 0;
    virtual std::shared_ptr<const pugi::xml_document> getXml(std::string_view token) const = 0;
    virtual std::shared_ptr<const Sound> getSound(std::string_view token) const = 0;
    virtual std::shared_ptr<BitmapFont> getBitmapFont(std::string_view token) const = 0;

    // Each forgets what is held under the token and frees its memory; an absent token is ignored.
    virtual void removeTexture(std::string_view token) = 0;
    /// The atlas and the texture it is cut from.
    virtual void removeTextureAtlas(std::string_view token) = 0;
    virtual void removeXml(std::string_view token) = 0;
    virtual void removeSound(std::string_view token) = 0;
    virtual void removeBitmapFont(std::string_view token) = 0;

    /// Keeps an atlas made at run time under the token. Works before the manager is wired.
    virtual void addTextureAtlas(std::string token, std::shared_ptr<TextureAtlas> atlas) = 0;

    /// Disposes the view's run-time textures, ends the view's hold on each of its tokens and unloads every
    /// token that no view holds any more (first of: atlas with its texture, texture, XML, sound, bitmap font).
    virtual void removeAssets(const std::string& viewToken) = 0;
    /// Records the view as a holder of each token (once) and answers, in the given order, the tokens that
    /// nobody held before or whose files are still loading: those the view must wait for. Never fails.
    virtual std::vector<std::string> getTokensWhichWillBeLoaded(const std::string& viewToken,
                                                                const std::vector<std::string>& tokens) = 0;
    /// Keeps the run-time texture with the view, so that it goes with the view's assets.
    virtual void storeDynamicAsset(const std::string& viewToken, std::shared_ptr<DynamicAsset> asset) = 0;
    /// Disposes the view's run-time textures, the last stored first, and frees their memory at once.
    virtual void disposeDynamicAssets(const std::string& viewToken) = 0;

    /// Reads the device's configuration again and asks the back end for the current one: with the stored
    /// hash, unless `forceToLoadFullRemoteConfig` or there is none. The outcome comes as "assets_loaded",
    /// "assets_loading_failed" and their kin.
    virtual void fetchAssetConfig(bool forceToLoadFullRemoteConfig = false) = 0;
    /// True once the embedded atlas is in place and "asset_manager_constructed" has been raised.
    virtual bool constructed() const = 0;

    /// Whether files of the token are queued or loading: a token that is neither loading nor held will not come.
    virtual bool isAssetLoading(std::string_view token) const = 0;

protected:
    IAssetsManager() = default;
    IAssetsManager(const IAssetsManager&) = default;
    IAssetsManager& operator=(const IAssetsManager&) = default;
};

}  // namespace rez
