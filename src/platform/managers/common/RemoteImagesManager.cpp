/*
 * Serves picture requests strictly one after another, from the cache, through _loader, or as bytes
 * that _urls fetches and reports by event. The request in service sits in _data from loadItem
 * until finish, which clears it and starts the next. Both download routes meet in onLoad on
 * success, and on failure they go through retry or dropOrRetry. _isLoading marks work in progress,
 * and _waitingForBytes tells whether the shared byte events concern this manager at the moment.
 */
#include "platform/managers/common/RemoteImagesManager.hpp"

#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/drawing/BitmapOps.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

/// The avatar mask: a circle of this part of the picture's width, its centre as far from the left and top edges.
constexpr double AVATAR_MASK_PART = 0.46;

// Wraps the bitmap in a new GPU texture on each call, so two calls with one bitmap give textures
// that can be released separately.
std::shared_ptr<Texture> textureOf(std::shared_ptr<const Bitmap> picture) {
    return Texture::fromGpu(GpuTexture::fromBitmap(std::move(picture)));
}

}  // namespace

RemoteImagesManager::RemoteImagesManager() : _log(Logging::getLogger<RemoteImagesManager>()) {}

std::shared_ptr<Container> RemoteImagesManager::getImage(int width, int height, const std::string& url, bool cachable,
                                                         const std::optional<std::string>& key, int tries,
                                                         bool constrainProportions, std::shared_ptr<Container> container,
                                                         bool facebookAvatarmask, ImageReadyCallback onReadyCallback) {
    // The holder is never null, which lets deliver and retry use it without a check.
    std::shared_ptr<Container> holder = container ? std::move(container) : std::make_shared<Container>();
    if (onReadyCallback) {
        Assert::assertTrue(false, "Something is wrong  20160325105136. for now pOnReadyCallBack is not improved here!!!");
    }
    _queue.push_back(
        Request{RemoteImage(width, height, url, cachable, key, tries, constrainProportions, holder), facebookAvatarmask, tries});
    // When nothing is in service and the picture is cached, the holder is filled and the loaded
    // event raised before this call returns. A listener must then already be on the container
    // passed in.
    loadItem();
    return holder;
}

void RemoteImagesManager::cancelLoading(const std::string& url, std::string_view name) {
    _log->info("cancel loading name {}", name);
    _log->info("cancel loading url {}", url);
    // Holders of the dropped requests hear neither the loaded nor the failed event.
    std::erase_if(_queue, [&](const Request& request) { return request.image.url() == url; });
}

void RemoteImagesManager::postConstruct() {
    _events->listen(this, PlatformEvent::FACEBOOK_IMAGE_SUCCESS, &RemoteImagesManager::onFacebookImageSuccess);
    _events->listen(this, PlatformEvent::FACEBOOK_IMAGE_FAILED, &RemoteImagesManager::onFacebookImageFailed);
}

void RemoteImagesManager::preDestroy() {
    _events->unlistenAll(*this);
    _loader.cancel();
}

void RemoteImagesManager::loadItem() {
    // A request being served (its holder hearing of it, say) finishes before the next one starts.
    if (_isLoading || _data || _queue.empty()) return;
    _data = std::move(_queue.front());
    _queue.pop_front();
    attempt();
}

void RemoteImagesManager::attempt() {
    Request& request = *_data;
    // This refers into _data, so it must not be read after finish, which destroys the request.
    const std::string& url = request.image.url();
    // An empty address ends the request without using a try or raising an event.
    if (url.empty()) {
        finish();
        return;
    }
    _isLoading = true;
    const std::string& key = request.image.key();
    _log->debug("loadItem: {}", key);
    if (request.image.cachable()) {
        const std::shared_ptr<Texture> cached = CacheUtil::readPicture(key);
        // A cached texture without its bitmap cannot be copied for the holder, so the picture is
        // downloaded again.
        if (cached && cached->sharedGpu()->bitmap()) {
            // A texture of the holder's own: the cached one is shared by the parallel loader's images.
            deliver(textureOf(cached->sharedGpu()->bitmap()));
            finish();
            return;
        }
    }
    if (takesByteRoute(url)) {
        // Tries are checked only after a failure: a request made with 2 loads at most twice, and
        // one made with 0 still loads once.
        --request.tries;
        // Set before the call, so that an answer raised inside load would still be accepted.
        _waitingForBytes = true;
        _urls->load(nullptr, PlatformEvent::FACEBOOK_IMAGE_SUCCESS, PlatformEvent::FACEBOOK_IMAGE_FAILED, true, url);
        return;
    }
    _log->info("image load request: {}, {}", url, request.tries);
    --request.tries;
    _loader.start(*_transport, *_clock, url, [this](const PictureFetch::Result& result) { onFetched(result); });
}

// The ending for replies that came but gave no usable picture: when the tries run out, the holder
// is told. dropOrRetry, by contrast, gives up silently.
void RemoteImagesManager::retry() {
    if (_isLoading) return;
    if (_data->tries <= 0) {
        const std::shared_ptr<Container> holder = _data->image.container();
        _log->warn("remote image loading failed: {}", _data->image.url());
        // _data is still set while listeners run, so a getImage called from one of them only
        // queues its request. The finish below starts it in its turn.
        holder->dispatchEvent(PlatformEvent::REMOTE_IMAGE_LOADING_FAILED, true);
        finish();
        return;
    }
    attempt();
}

void RemoteImagesManager::dropOrRetry() {
    if (_data->tries > 0) {
        attempt();
        return;
    }
    // Nothing came at all: the holder stays empty and hears nothing.
    _log->warn("remote image loading failed: {}", _data->image.url());
    finish();
}

void RemoteImagesManager::onFetched(const PictureFetch::Result& result) {
    // Cleared before the branches, because retry returns at once while it is set and the request
    // would never end.
    _isLoading = false;
    switch (result.ending) {
        case PictureFetch::Ending::Picture: onLoad(*result.picture); return;
        case PictureFetch::Ending::NotAPicture: retry(); return;
        case PictureFetch::Ending::Status:
            _log->debug("image load request status: {}", result.status);
            // _loader does not follow redirects, so a 302 arrives here as a plain status. It is
            // retried like a broken picture and ends with the failed event, unlike other statuses.
            if (result.status == PictureFetch::HTTP_STATUS_MOVED_TEMPORARILY) {
                retry();
                return;
            }
            // An error page is no picture: the try failed as if nothing had come.
            dropOrRetry();
            return;
        case PictureFetch::Ending::Failed:
            _log->debug("image load error: {}", result.error);
            dropOrRetry();
            return;
    }
}

void RemoteImagesManager::onFacebookImageSuccess(const UrlLoaded& loaded) {
    // The event may answer someone else's request, so the address must match too. _data is read
    // only while bytes are awaited, when it is certain to be set.
    if (!_waitingForBytes || loaded.requestUrl != _data->image.url()) return;
    _waitingForBytes = false;
    _isLoading = false;
    std::optional<Bitmap> decoded;
    // A body of another type leaves decoded empty and is handled like bytes that hold no picture.
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&loaded.body)) decoded = PictureFetch::decode(*bytes);
    if (!decoded) {
        // Bytes that cannot be decoded count as an error of the transfer, not as a broken picture: no event at the end.
        _log->debug("image load error: {}", "the bytes hold no picture");
        dropOrRetry();
        return;
    }
    onLoad(*decoded);
}

void RemoteImagesManager::onFacebookImageFailed() {
    if (!_waitingForBytes) return;
    _waitingForBytes = false;
    _isLoading = false;
    dropOrRetry();
}

void RemoteImagesManager::onLoad(const Bitmap& picture) {
    // Both routes cleared the flag before coming here; it is raised again until finish, while the
    // holder's listeners run.
    _isLoading = true;
    std::shared_ptr<const Bitmap> shown;
    if (_data->facebookAvatarmask) {
        // For a picture 200 wide this gives 92: a circle of radius 92 centred at 92, 92, which
        // reaches from 0 to 184 in both directions.
        const double edge = AVATAR_MASK_PART * picture.width();
        shown = std::make_shared<const Bitmap>(BitmapOps::circleMask(picture, edge, edge, edge));
    } else {
        shown = std::make_shared<const Bitmap>(picture);
    }
    deliver(textureOf(shown));
    // A texture of its own, so that the holder's releasing its picture leaves the cached one whole.
    if (_data->image.cachable()) CacheUtil::write(_data->image.key(), textureOf(shown));
    finish();
}

void RemoteImagesManager::deliver(std::shared_ptr<Texture> texture) {
    const std::shared_ptr<Container> holder = _data->image.container();
    // The image is added before the event goes out, so listeners find it in the holder.
    holder->addChild(_data->image.scaleImage(std::move(texture)));
    holder->dispatchEvent(PlatformEvent::REMOTE_IMAGE_LOADED, true);
}

void RemoteImagesManager::finish() {
    _waitingForBytes = false;
    _isLoading = false;
    // loadItem returns early while _data or _isLoading is set, so both are cleared before it is
    // called.
    _data.reset();
    loadItem();
}

}  // namespace rez
