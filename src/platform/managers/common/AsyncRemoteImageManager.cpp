/*
 * Loads pictures by address and serves all requests waiting for an address from one load.
 * `getImage` joins a load under way, answers from the cache, or begins a load, either directly or
 * through the URL manager. An address in `_loading` has its requests waiting in `_queue` and its
 * remaining tries in `_tries`. Success passes through `loaderCompleteEventHandler` to
 * `updateQueue`, final failure through `cleanQueue`; both call `forget`, so that a later request
 * can start afresh.
 */
#include "platform/managers/common/AsyncRemoteImageManager.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

AsyncRemoteImageManager::AsyncRemoteImageManager() : _log(Logging::getLogger<AsyncRemoteImageManager>()) {}

AsyncRemoteImageManager::~AsyncRemoteImageManager() = default;

std::shared_ptr<Container> AsyncRemoteImageManager::getImage(int width, int height, const std::string& url, bool cachable,
                                                             const std::optional<std::string>& key, int tries,
                                                             bool constrainProportions, std::shared_ptr<Container> container,
                                                             bool facebookAvatarmask, ImageReadyCallback onReadyCallback) {
    (void)facebookAvatarmask;
    std::shared_ptr<Container> result = container ? container : std::make_shared<Container>();
    if (url.empty()) return result;
    // The request keeps the container it was given: without one, the picture only reaches the cache.
    RemoteImage request(width, height, url, cachable, key, tries, constrainProportions, std::move(container),
                        std::move(onReadyCallback));
    // Tested before the cache, so a request for a loading address waits even if its key is already
    // cached. Its own `tries` is not used: the count set by the request that began the load
    // stands.
    if (_loading.contains(url)) {
        _queue.push_back(std::move(request));
        return result;
    }
    if (cachable) {
        if (std::shared_ptr<Texture> cached = CacheUtil::readPicture(request.key())) {
            updateContainer(request, std::move(cached));
            return result;
        }
    }
    // Queued before the load begins, because `load` can end at once: with `tries` 0 it goes
    // straight to `cleanQueue`, which has to find this request to drop it.
    _queue.push_back(std::move(request));
    _loading.insert(url);
    _tries[url] = tries;
    if (takesByteRoute(url)) {
        listenForBytes();
        // Listeners and this entry come before the call, so an answer raised during it is
        // recognised. The byte fetch itself uses no try, since only `load` counts down.
        _byteFetches.push_back(url);
        _urls->load(nullptr, PlatformEvent::FACEBOOK_IMAGE_SUCCESS, PlatformEvent::FACEBOOK_IMAGE_FAILED, true, url);
    } else {
        load(url);
    }
    return result;
}

void AsyncRemoteImageManager::cancelLoading(const std::string& url, std::string_view name) {
    _log->debug("cancelLoading {} for {}: every load runs to its end", url, name);
}

void AsyncRemoteImageManager::preDestroy() {
    _events->unlistenAll(*this);
    // Cleared along with the listeners; otherwise `listenForBytes` would return early and never
    // subscribe again.
    _listeningForBytes = false;
}

// Starts one direct try, or gives up when none is left. With 3 tries the count goes to 2, 1 and 0
// as the fetches start, and the fourth entry finds 0 and cleans the queue.
void AsyncRemoteImageManager::load(const std::string& url) {
    int& left = _tries[url];
    if (left <= 0) {
        cleanQueue(url);
        return;
    }
    --left;
    std::unique_ptr<PictureFetch>& fetch = _fetches[url];
    // Made at the first direct try and reused for the later ones, until `forget` drops it.
    if (!fetch) fetch = std::make_unique<PictureFetch>(false);
    fetch->start(*_transport, *_clock, url, [this, url](const PictureFetch::Result& result) { onFetched(url, result); });
}

void AsyncRemoteImageManager::onFetched(const std::string& url, const PictureFetch::Result& result) {
    // Already lowered by `load`, so after the first of 3 tries the log says 2.
    const int left = _tries[url];
    switch (result.ending) {
        case PictureFetch::Ending::Picture:
            _log->info("completed loading {}", url);
            loaderCompleteEventHandler(url, result.picture);
            return;
        case PictureFetch::Ending::NotAPicture: _log->warn("is not display object {}", url); break;
        case PictureFetch::Ending::Status:
            if (result.status == PictureFetch::HTTP_STATUS_MOVED_TEMPORARILY) {
                _log->warn("http status 302, cannot load {} tries left {}", url, left);
            } else {
                // An error page is no picture: the try failed as if nothing had come.
                _log->warn("io error, cannot load {} tries left {} (HTTP status {})", url, left, result.status);
            }
            break;
        case PictureFetch::Ending::Failed:
            _log->warn("io error, cannot load {} tries left {} ({})", url, left, result.error);
            break;
    }
    // Every ending except a picture comes here, and `load` decides whether to try again or give
    // up.
    load(url);
}

void AsyncRemoteImageManager::listenForBytes() {
    if (_listeningForBytes) return;
    _listeningForBytes = true;
    _events->listen(this, PlatformEvent::FACEBOOK_IMAGE_SUCCESS, &AsyncRemoteImageManager::onFacebookImageSuccess);
    _events->listen(this, PlatformEvent::FACEBOOK_IMAGE_FAILED, &AsyncRemoteImageManager::onFacebookImageFailed);
}

void AsyncRemoteImageManager::onFacebookImageSuccess(const UrlLoaded& loaded) {
    const auto asked = std::find(_byteFetches.begin(), _byteFetches.end(), loaded.requestUrl);
    // An answer for an address that is not on the list, such as one asked for elsewhere, is
    // ignored.
    if (asked == _byteFetches.end()) return;
    // Copied before the erase, which destroys the string that `asked` points to.
    const std::string url = *asked;
    _byteFetches.erase(asked);
    std::optional<Bitmap> decoded;
    // A body that holds something other than bytes leaves `decoded` empty and is treated like
    // bytes that do not decode.
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&loaded.body)) decoded = PictureFetch::decode(*bytes);
    if (!decoded) {
        _log->warn("is not display object {}", url);
        // Falls back to fetching the same address directly, with its full number of tries still
        // unspent.
        load(url);
        return;
    }
    _log->info("completed loading {}", url);
    loaderCompleteEventHandler(url, std::make_shared<const Bitmap>(std::move(*decoded)));
}

void AsyncRemoteImageManager::onFacebookImageFailed() {
    // The failure names no address; the manager answers in the order asked, so it is the oldest one's.
    if (_byteFetches.empty()) return;
    const std::string url = _byteFetches.front();
    _byteFetches.pop_front();
    // Unlike undecodable bytes, a reported failure ends the load with no direct try.
    cleanQueue(url);
}

void AsyncRemoteImageManager::loaderCompleteEventHandler(const std::string& url, const std::shared_ptr<const Bitmap>& picture) {
    // Has to come before serving: a listener asking for this address again would otherwise find it
    // in `_loading` and queue behind a load that is already over.
    forget(url);
    updateQueue(url, picture);
}

void AsyncRemoteImageManager::updateQueue(const std::string& url, const std::shared_ptr<const Bitmap>& picture) {
    // Taken out before any is served: a listener or callback may ask for more pictures meanwhile.
    std::vector<RemoteImage> served;
    // Moves the matching requests to the back and keeps the order within both groups: for address
    // A, a queue of A1, B, A2 becomes B, A1, A2, and A1 is served before A2.
    const auto firstServed =
        std::stable_partition(_queue.begin(), _queue.end(), [&](const RemoteImage& request) { return request.url() != url; });
    std::move(firstServed, _queue.end(), std::back_inserter(served));
    _queue.erase(firstServed, _queue.end());
    for (const RemoteImage& request : served) {
        // Each request gets a texture of its own, made from the one shared bitmap.
        std::shared_ptr<Texture> texture = Texture::fromGpu(GpuTexture::fromBitmap(picture));
        // The first texture of a key is the one that later requests for it share.
        if (request.cachable() && !CacheUtil::readPicture(request.key())) CacheUtil::write(request.key(), texture);
        updateContainer(request, std::move(texture));
    }
}

// Serves one request, from the cache or after a load. The image is added before the event goes
// out, so listeners find it in the container, and the ready callback runs last.
void AsyncRemoteImageManager::updateContainer(const RemoteImage& request, std::shared_ptr<Texture> texture) {
    std::shared_ptr<Image> image = request.scaleImage(std::move(texture));
    if (const std::shared_ptr<Container>& container = request.container()) {
        container->addChild(std::move(image));
        container->dispatchEvent(PlatformEvent::REMOTE_IMAGE_LOADED, true);
    } else {
        // With no container to raise it on, the event goes to the shared dispatcher.
        _events->dispatch(PlatformEvent::REMOTE_IMAGE_LOADED);
    }
    request.onReadyCallback()();
}

// Drops every request waiting for the address. They get no event and no ready callback; the error
// in the log is the only sign.
void AsyncRemoteImageManager::cleanQueue(const std::string& url) {
    _log->error("FAILED loading {}", url);
    std::erase_if(_queue, [&](const RemoteImage& request) { return request.url() == url; });
    forget(url);
}

void AsyncRemoteImageManager::forget(const std::string& url) {
    _loading.erase(url);
    // An address served by the byte route alone never had a fetch, so finding none below is
    // normal.
    _tries.erase(url);
    // Called from within the fetch's own completion at times; it touches nothing of itself after that.
    if (const auto fetch = _fetches.find(url); fetch != _fetches.end()) _fetches.erase(fetch);
}

}  // namespace rez
