/*
 * Loads game files from disk or over HTTP and keeps the finished assets in maps keyed by base
 * name. A load turns the queue into jobs stamped with _load: local files go straight to the
 * decoder, addresses pass through the fetcher first. poll takes back decoded files and fetch
 * failures, stores pictures and sounds at once, and sets XML descriptions aside until finishLoad
 * pairs them with their pictures. _done and _total decide when that happens, and the stamp keeps
 * results of a purged load out. A load moves forward and ends through poll, so it stands still if
 * poll is not called.
 */
#include "engine/assets/AssetStore.hpp"

#include <pugixml.hpp>

#include <cctype>
#include <utility>

#include "engine/assets/AssetDecoder.hpp"
#include "engine/assets/IByteFetcher.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/display/Texture.hpp"
#include "engine/render/GlContextState.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/text/BitmapFont.hpp"

namespace rez {

namespace {

bool isAddress(std::string_view source) { return source.starts_with("http://") || source.starts_with("https://"); }

// The file name without folders, query and extension: the name the game asks for it by.
std::string_view fileName(std::string_view source) {
    // The query goes first because it may itself contain slashes or dots. Local paths are left
    // whole, since '#' and '?' can be part of a file name there.
    if (isAddress(source)) source = source.substr(0, source.find_first_of("?#"));
    const auto slash = source.find_last_of("/\\");
    return slash == std::string_view::npos ? source : source.substr(slash + 1);
}

// Cuts at the first dot while extensionOf cuts at the last: "art/hero.v2.png" has the name "hero"
// and the extension "png". Files that differ only after the first dot therefore share one name.
std::string baseName(std::string_view source) {
    const std::string_view file = fileName(source);
    return std::string(file.substr(0, file.find('.')));
}

std::string extensionOf(std::string_view source) {
    const std::string_view file = fileName(source);
    const auto dot = file.rfind('.');
    std::string extension(dot == std::string_view::npos ? std::string_view{} : file.substr(dot + 1));
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

AssetFileKind kindOf(std::string_view source) {
    const std::string extension = extensionOf(source);
    if (extension == "png" || extension == "jpg" || extension == "jpeg") return AssetFileKind::PICTURE;
    if (extension == "xml" || extension == "fnt" || extension == "pex") return AssetFileKind::DOCUMENT;
    if (extension == "mp3" || extension == "wav" || extension == "ogg") return AssetFileKind::SOUND;
    return AssetFileKind::UNKNOWN;
}

}  // namespace

// The fetcher is a plain pointer that the store does not own, so it has to outlive the loads that
// use it.
AssetStore::AssetStore(IByteFetcher* fetcher) : _fetcher(fetcher), _worker(std::make_unique<AssetDecoder>()) {}

// Defined here, where AssetDecoder is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
AssetStore::~AssetStore() = default;

// Zero, negative and NaN factors all fail the comparison and become 1.
void AssetStore::setScaleFactor(float factor) { _scaleFactor = factor > 0 ? factor : 1.0f; }

void AssetStore::enqueue(std::string source) {
    if (!source.empty()) _queue.push_back(std::move(source));
}

// Duplicates in the queue are not merged: each entry counts towards _total and is loaded
// separately, the later one taken in replacing the earlier under the same name.
bool AssetStore::loadQueue() {
    if (_loading) return false;
    _loading = true;
    ++_load;
    _total = _queue.size();
    _done = 0;
    _descriptions.clear();
    // Taking the queue out whole leaves it empty, so whatever is enqueued during this load waits
    // for the next one.
    for (std::string& source : std::exchange(_queue, {})) {
        DecodedAsset job{_load, baseName(source), source, kindOf(source)};
        if (isAddress(source)) {
            fetch(std::move(job));
        } else {
            _worker->submit(std::move(job));
        }
    }
    return true;
}

void AssetStore::prepare(const std::string& source) {
    if (source.empty() || isAddress(source)) return;
    const AssetFileKind kind = kindOf(source);
    if (kind == AssetFileKind::UNKNOWN) return;
    // Names the load that may use the prepared file. If load 3 is running, this is 4, so the end
    // of load 3 keeps the file and the end of load 4 drops what is left.
    _preparedFor = _load + 1;
    _worker->prepare(DecodedAsset{0, baseName(source), source, kind});
}

void AssetStore::fetch(DecodedAsset job) {
    if (_fetcher == nullptr) {
        // Recorded instead of reported, because this runs inside loadQueue and listeners are told
        // from poll. The failure still counts as a finished file there; otherwise the load would
        // not reach its total.
        job.error = "addresses cannot be fetched here";
        _fetchFailures.push_back(std::move(job));
        return;
    }
    // A copy of its own, because the job is moved into the callback within the same call that
    // passes the address.
    const std::string address = job.source;
    // The store is the owner: a fetch that comes back after it has gone or purged is not heard.
    _fetcher->fetch(*this, address, [this, job = std::move(job)](FetchedBytes reply) mutable {
        if (!reply.ok()) {
            job.error =
                reply.status == 0 ? fmt::format("no answer: {}", reply.error) : fmt::format("HTTP status {}", reply.status);
            _fetchFailures.push_back(std::move(job));
            return;
        }
        // With bytes present the decoder does not read the source as a file; from here the job
        // takes the same path as a local one.
        job.bytes = std::move(reply.body);
        _worker->submit(std::move(job));
    });
}

void AssetStore::awaitDecoded() { _worker->waitIdle(); }

void AssetStore::poll() {
    const unsigned generation = GlContextState::generation();
    // Generation 0 stands for "not polled yet", so the first poll records the current context
    // without reporting a restore. With no textures held there is nothing to report either.
    const bool restored = _glGeneration != 0 && generation != _glGeneration && !_textures.empty();
    _glGeneration = generation;
    if (restored) _events.dispatch(AssetStoreEvent::TEXTURES_RESTORED);

    if (!_loading) return;
    std::vector<DecodedAsset> arrived = _worker->takeResults();
    // Fetch failures bypass the decoder, so they are joined to its results here and counted in the
    // same loop.
    for (DecodedAsset& failure : std::exchange(_fetchFailures, {})) arrived.push_back(std::move(failure));
    for (DecodedAsset& decoded : arrived) {
        // A listener may have purged the store, which ends this load.
        if (decoded.load != _load || !_loading) continue;
        takeIn(decoded);
        ++_done;
        // The last file is left out so that 1 is reported once, by finishLoad. A load of four
        // files gives 0.25, 0.5 and 0.75 here, then 1 after the descriptions are paired.
        if (_done < _total) _events.dispatch(AssetStoreEvent::PROGRESS, AssetProgress{static_cast<double>(_done) / _total});
    }
    // An empty load has 0 of 0 files done and ends at the first poll.
    if (_loading && _done >= _total) finishLoad();
}

void AssetStore::takeIn(DecodedAsset& decoded) {
    // Lines collected while decoding are written even when the file failed, ahead of the failure
    // itself.
    for (const auto& line : decoded.log) EngineLog::write(line.level, line.source, line.message);
    if (!decoded.error.empty()) {
        fail(decoded.name, decoded.source, decoded.error);
        return;
    }
    if (decoded.bitmap) {
        addTexture(
            decoded.name,
            Texture::fromGpu(GpuTexture::fromPicture(std::move(decoded.bitmap), std::move(decoded.pictureFile)), _scaleFactor));
    } else if (decoded.xml) {
        // Descriptions wait for the end of the load, when their pictures are surely in.
        _descriptions.push_back(Description{decoded.name, decoded.source, std::move(decoded.xml)});
    } else if (decoded.sound) {
        addSound(decoded.name, std::move(decoded.sound));
    }
}

void AssetStore::finishLoad() {
    // The list is moved out first, so the loop walks its own vector whatever a FAILED listener
    // does to the member.
    for (const Description& description : std::exchange(_descriptions, {})) pairDescription(description);
    // Cleared before the events below, because loadQueue refuses to start while it is set.
    _loading = false;
    if (_preparedFor && _load >= *_preparedFor) {
        _worker->dropPrepared();
        _preparedFor.reset();
    }
    // Listeners may start the next load from here.
    _events.dispatch(AssetStoreEvent::PROGRESS, AssetProgress{1.0});
    _events.dispatch(AssetStoreEvent::LOADED);
}

// Turns a waiting description into an atlas, a font or a plain document. It needs the load's
// pictures to be in _textures already, which is why finishLoad calls it after the last file. If a
// document has both roots, the atlas wins.
void AssetStore::pairDescription(const Description& description) {
    const pugi::xml_node atlasRoot = description.xml->child("TextureAtlas");
    const pugi::xml_node fontRoot = description.xml->child("font");
    if (!atlasRoot && !fontRoot) {
        // A ".fnt" is a font, and an ".xml" beside a picture of its name describes an atlas: kept as a plain
        // document, either would leave its token looking loaded without the font or atlas that it stands for.
        const std::string extension = extensionOf(description.source);
        if (extension == "fnt" || (extension == "xml" && _textures.contains(description.name))) {
            fail(description.name, description.source,
                 extension == "fnt" ? "not a bitmap font description" : "not a texture atlas description");
            return;
        }
        addXml(description.name, description.xml);
        return;
    }
    // The picture of the same name; failing that, the one the description names.
    std::string pictureName = description.name;
    if (!_textures.contains(pictureName)) {
        // Only the first page of a font is consulted. The value is reduced to a base name to match
        // the map's keys: an imagePath of "sheets/ui-2x.png" looks up "ui-2x".
        const char* named = atlasRoot ? atlasRoot.attribute("imagePath").as_string()
                                      : fontRoot.child("pages").child("page").attribute("file").as_string();
        pictureName = baseName(named);
    }
    auto picture = _textures.find(pictureName);
    if (picture == _textures.end()) {
        fail(description.name, description.source, fmt::format("no picture \"{}\" for this description", pictureName));
        return;
    }
    if (atlasRoot) {
        // The picture stays in _textures as well, so the atlas and the texture entry share one
        // object. A null result falls through to the failure at the end.
        if (auto atlas = TextureAtlas::fromXml(picture->second, *description.xml, description.name)) {
            addTextureAtlas(description.name, std::move(atlas));
            return;
        }
    } else if (auto font = BitmapFont::fromXml(picture->second, *description.xml, description.name)) {
        addBitmapFont(description.name, std::move(font));
        // The font owns its own picture now, so that the name stands for the font alone.
        if (pictureName == description.name) _textures.erase(picture);
        return;
    }
    fail(description.name, description.source, "the description cannot be read");
}

void AssetStore::fail(const std::string& name, const std::string& source, const std::string& reason) {
    EngineLog::warn("AssetStore", "\"{}\" is not loaded: {}", source, reason);
    _events.dispatch(AssetStoreEvent::FAILED, AssetFailure{name, source, reason});
}

namespace {
// Works for maps of shared pointers, as a missing name gives null. The maps compare with
// std::less<>, so a string_view is looked up without building a string.
template <class Map>
typename Map::mapped_type lookup(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}
}  // namespace

std::shared_ptr<Texture> AssetStore::getTexture(std::string_view name) const { return lookup(_textures, name); }

std::vector<std::shared_ptr<Texture>> AssetStore::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> result;
    // Names sharing a prefix lie side by side in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch. With "idle", "run_1", "run_2" and "walk", the
    // prefix "run_" gives two and stops at "walk". An empty prefix gives everything.
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.starts_with(prefix); ++it) {
        result.push_back(it->second);
    }
    return result;
}

std::vector<std::string> AssetStore::getTextureNames(std::string_view prefix) const {
    std::vector<std::string> result;
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.starts_with(prefix); ++it) {
        result.push_back(it->first);
    }
    return result;
}

std::shared_ptr<TextureAtlas> AssetStore::getTextureAtlas(std::string_view name) const { return lookup(_atlases, name); }
std::shared_ptr<const pugi::xml_document> AssetStore::getXml(std::string_view name) const { return lookup(_xmls, name); }
std::shared_ptr<const Sound> AssetStore::getSound(std::string_view name) const { return lookup(_sounds, name); }
std::shared_ptr<BitmapFont> AssetStore::getBitmapFont(std::string_view name) const { return lookup(_fonts, name); }

// A replaced texture is not released here, unlike in removeTexture; the store just drops its
// share.
void AssetStore::addTexture(std::string name, std::shared_ptr<Texture> texture) {
    _textures.insert_or_assign(std::move(name), std::move(texture));
}
void AssetStore::addTextureAtlas(std::string name, std::shared_ptr<TextureAtlas> atlas) {
    _atlases.insert_or_assign(std::move(name), std::move(atlas));
}
void AssetStore::addXml(std::string name, std::shared_ptr<const pugi::xml_document> xml) {
    _xmls.insert_or_assign(std::move(name), std::move(xml));
}
void AssetStore::addSound(std::string name, std::shared_ptr<const Sound> sound) {
    _sounds.insert_or_assign(std::move(name), std::move(sound));
}
void AssetStore::addBitmapFont(std::string name, std::shared_ptr<BitmapFont> font) {
    _fonts.insert_or_assign(std::move(name), std::move(font));
}

void AssetStore::removeTexture(std::string_view name) {
    auto it = _textures.find(name);
    if (it == _textures.end()) return;
    if (it->second) it->second->release();
    _textures.erase(it);
}

// An atlas paired by a load shares its texture with the entry in _textures. Disposing of it
// releases that texture too, while the entry itself stays until removed.
void AssetStore::removeTextureAtlas(std::string_view name) {
    auto it = _atlases.find(name);
    if (it == _atlases.end()) return;
    if (it->second) it->second->dispose();
    _atlases.erase(it);
}

// Documents and sounds have nothing to release: holders of the shared pointer keep using them.
void AssetStore::removeXml(std::string_view name) {
    if (auto it = _xmls.find(name); it != _xmls.end()) _xmls.erase(it);
}

void AssetStore::removeSound(std::string_view name) {
    if (auto it = _sounds.find(name); it != _sounds.end()) _sounds.erase(it);
}

void AssetStore::removeBitmapFont(std::string_view name) {
    auto it = _fonts.find(name);
    if (it == _fonts.end()) return;
    if (it->second) it->second->dispose();
    _fonts.erase(it);
}

void AssetStore::purge() {
    // Releasing comes before clearing, since other holders may keep the objects alive after the
    // maps let go. A texture shared with an atlas is reached twice, here and through dispose.
    for (auto& [name, texture] : _textures)
        if (texture) texture->release();
    for (auto& [name, atlas] : _atlases)
        if (atlas) atlas->dispose();
    for (auto& [name, font] : _fonts)
        if (font) font->dispose();
    _textures.clear();
    _atlases.clear();
    _xmls.clear();
    _sounds.clear();
    _fonts.clear();
    _queue.clear();
    _descriptions.clear();
    _fetchFailures.clear();
    _loading = false;
    _preparedFor.reset();
    // Moves past the stamp of the dropped load, so that a result still on its way no longer
    // matches in poll.
    ++_load;
    _worker->dropBefore(_load);
    endRegistrations();  // fetches under way are no longer heard
}

}  // namespace rez
