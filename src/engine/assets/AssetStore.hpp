#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/FramePump.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"

namespace pugi {
class xml_document;
}

namespace rez {

class AssetDecoder;
class BitmapFont;
class IByteFetcher;
class Sound;
class Texture;
class TextureAtlas;
struct DecodedAsset;

/// How far the current load of the store's queue has come.
struct AssetProgress {
    /// 0 to 1; 1 once every file of the load has been taken in or has failed.
    double ratio = 0;
};

/// A file of a load that could not be taken in.
struct AssetFailure {
    std::string name;
    std::string source;
    std::string reason;
};

namespace AssetStoreEvent {
/// After each file of a load, and with ratio 1 once the load is done.
inline constexpr Event<AssetProgress> PROGRESS{"asset store progress"};
/// A file failed; the load goes on with the others.
inline constexpr Event<AssetFailure> FAILED{"asset store file failed"};
/// Right after the progress of 1: the load is over and a new one may start.
inline constexpr Event<> LOADED{"asset store queue loaded"};
/// A new GPU context has been made since the last frame; the store's textures draw from their kept pixels again.
inline constexpr Event<> TEXTURES_RESTORED{"asset store textures restored"};
}  // namespace AssetStoreEvent

/// The game's pictures, atlases, bitmap fonts, XML documents and sounds, each held under the base name
/// of its file, and the queue that loads them from files or addresses.
///
/// Pictures (PNG, JPEG) and sounds (MP3, WAV, OGG) are decoded on worker threads and taken in between
/// frames. A picture with an XML description of the same name becomes an atlas, with a ".fnt" of the
/// same name a bitmap font; other XML documents are kept as they are. Every report of a load arrives
/// from `poll`, never during the call that started it.
class AssetStore final : public FramePump, private Owner {
public:
    /// `fetcher` brings the files of http and https addresses; without one, addresses fail.
    explicit AssetStore(IByteFetcher* fetcher = nullptr);
    ~AssetStore() override;
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    /// Texture pixels to a stage pixel, given to the textures of pictures taken in from now on.
    float scaleFactor() const { return _scaleFactor; }
    void setScaleFactor(float factor);

    /// Queues a file path or an http(s) address for the next load.
    void enqueue(std::string source);
    /// Files waiting for the next load.
    std::size_t queuedCount() const { return _queue.size(); }
    bool loading() const { return _loading; }
    /// Loads everything queued, reporting progress, failures and the end of the load. An empty queue
    /// reports 1 at the next poll. False, doing nothing, while a load is already under way.
    bool loadQueue();
    /// Starts decoding a local file that the next load is expected to ask for, while the threads are idle; that load
    /// takes it, and what it does not take is let go when it ends. Addresses and files that are not there are left
    /// to the load.
    void prepare(const std::string& source);
    /// Blocks until the worker has decoded what it was given, prepared files too (not what is still being
    /// fetched); the results still arrive at the next poll. For runs on virtual time.
    void awaitDecoded();

    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    /// The textures whose names start with `prefix`, in name order.
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getTextureNames(std::string_view prefix = {}) const;
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view name) const;
    std::shared_ptr<const pugi::xml_document> getXml(std::string_view name) const;
    std::shared_ptr<const Sound> getSound(std::string_view name) const;
    std::shared_ptr<BitmapFont> getBitmapFont(std::string_view name) const;

    // Adding under a name that is taken replaces what was there; what others still hold of it lives on.
    void addTexture(std::string name, std::shared_ptr<Texture> texture);
    void addTextureAtlas(std::string name, std::shared_ptr<TextureAtlas> atlas);
    void addXml(std::string name, std::shared_ptr<const pugi::xml_document> xml);
    void addSound(std::string name, std::shared_ptr<const Sound> sound);
    void addBitmapFont(std::string name, std::shared_ptr<BitmapFont> font);

    /// Forgets the texture and releases its GPU memory: whatever still shows it draws nothing.
    void removeTexture(std::string_view name);
    /// Forgets the atlas and releases its texture, which every region shares.
    void removeTextureAtlas(std::string_view name);
    void removeXml(std::string_view name);
    void removeSound(std::string_view name);
    /// Forgets the font and releases its picture.
    void removeBitmapFont(std::string_view name);
    /// Releases and forgets everything, empties the queue and drops the load under way without further reports.
    void purge();

    template <class P, class F>
    void listen(const Owner& owner, const Event<P>& event, F&& function) {
        _events.listen(owner, event, std::forward<F>(function));
    }
    void unlistenAll(const Owner& owner) { _events.unlistenAll(owner); }

    void poll() override;
    bool busy() const override { return _loading; }

private:
    struct Description {
        std::string name;
        std::string source;
        std::shared_ptr<pugi::xml_document> xml;
    };

    void fetch(DecodedAsset job);
    void takeIn(DecodedAsset& decoded);
    void finishLoad();
    void pairDescription(const Description& description);
    void fail(const std::string& name, const std::string& source, const std::string& reason);

    IByteFetcher* _fetcher;
    std::unique_ptr<AssetDecoder> _worker;
    EventDispatcher _events;
    float _scaleFactor = 1;
    std::vector<std::string> _queue;
    bool _loading = false;
    std::uint64_t _load = 0;
    std::optional<std::uint64_t> _preparedFor;  // the load that prepared files wait for
    std::size_t _total = 0;
    std::size_t _done = 0;
    std::vector<Description> _descriptions;
    std::vector<DecodedAsset> _fetchFailures;
    unsigned _glGeneration = 0;

    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::map<std::string, std::shared_ptr<TextureAtlas>, std::less<>> _atlases;
    std::map<std::string, std::shared_ptr<const pugi::xml_document>, std::less<>> _xmls;
    std::map<std::string, std::shared_ptr<const Sound>, std::less<>> _sounds;
    std::map<std::string, std::shared_ptr<BitmapFont>, std::less<>> _fonts;
};

}  // namespace rez
