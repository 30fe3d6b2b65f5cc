/*
 * Serves avatar requests from the memory cache or through a first-in, first-out queue with a
 * single download slot. getImage queues a request, loadNext moves the front one into _loading, and
 * load hands it to _fetch, whose result comes back through onFetched. succeed tells the caller and
 * moves on to the next request, while failedTry first spends the tries that are left. _busy is
 * true while a fetch is under way, and _loading holds its request for that time.
 */
#include "platform/managers/common/RemoteAvatarManager.hpp"

#include <utility>

#include "engine/display/Texture.hpp"
#include "engine/drawing/BitmapOps.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

RemoteAvatarManager::RemoteAvatarManager() : _log(Logging::getLogger<RemoteAvatarManager>()) {}

void RemoteAvatarManager::getImage(std::int32_t width, std::int32_t height, std::string url, const Owner& owner,
                                   FacebookImageData::Callback onSuccess, FacebookImageData::Callback onFail) {
    auto request =
        std::make_shared<FacebookImageData>(width, height, std::move(url), owner, std::move(onSuccess), std::move(onFail));
    if (auto cached = CacheUtil::readPicture(request->url())) {
        request->notifySuccess(std::move(cached));
        return;
    }
    // An entry that exists but gives no picture ends the request as failed, with no download
    // tried.
    if (CacheUtil::has(request->url())) {
        _log->error("somehow bitmapdate is null from cache {}", request->url());
        request->notifyFail();
        return;
    }
    _waiting.push_back(std::move(request));
    loadNext();
}

void RemoteAvatarManager::cancelLoading(const std::string& url, std::string_view name) {
    const auto before = _waiting.size();
    std::erase_if(_waiting, [&](const std::shared_ptr<FacebookImageData>& request) { return request->url() == url; });
    _log->debug("cancelLoading {} for {}: {} waiting requests dropped", url, name, before - _waiting.size());
}

void RemoteAvatarManager::preDestroy() {
    // Cancelling first means that onFetched cannot arrive once _loading is empty. The requests
    // dropped here hear neither callback.
    _fetch.cancel();
    _waiting.clear();
    _loading.reset();
    _busy = false;
}

void RemoteAvatarManager::loadNext() {
    while (!_busy && !_waiting.empty()) {
        _loading = std::move(_waiting.front());
        _waiting.pop_front();
        // A caller that has gone is told nothing, so its picture is not worth a download.
        if (_loading->wanted()) {
            load();
            return;
        }
        _loading.reset();
    }
}

void RemoteAvatarManager::load() {
    _busy = true;
    // The count starts at 3, so the loads leave 2, 1 and 0, and a failure at 0 is reported to the
    // caller.
    _loading->useTry();
    _fetch.start(*_transport, *_clock, _loading->url(), [this](const PictureFetch::Result& result) { onFetched(result); });
}

void RemoteAvatarManager::onFetched(const PictureFetch::Result& result) {
    switch (result.ending) {
        case PictureFetch::Ending::Picture: succeed(*result.picture); return;
        case PictureFetch::Ending::Failed:
            _log->error("image load error: {}  url {}", result.status, _loading->url());
            _log->debug("image load error: {}", result.error);
            break;
        case PictureFetch::Ending::Status:
            _log->error("image load request status: {}  url {}", result.status, _loading->url());
            break;
        case PictureFetch::Ending::NotAPicture: break;
    }
    failedTry();
}

void RemoteAvatarManager::succeed(const Bitmap& decoded) {
    // A circle as wide as the picture, touching its top.
    const double radius = decoded.width() / 2.0;
    auto cropped = std::make_shared<const Bitmap>(BitmapOps::circleMask(decoded, radius, radius, radius));
    std::shared_ptr<Texture> picture = Texture::fromGpu(GpuTexture::fromBitmap(std::move(cropped)));
    // The cropped picture is what gets stored, so a later cache hit in getImage needs no masking.
    CacheUtil::write(_loading->url(), picture);
    // The slot is freed before the caller hears, because its callback may call getImage again.
    // That call can then start the next load, and the loadNext below finds _busy set and does
    // nothing.
    const std::shared_ptr<FacebookImageData> done = std::move(_loading);
    _busy = false;
    done->notifySuccess(std::move(picture));
    loadNext();
}

void RemoteAvatarManager::failedTry() {
    _log->error("image load failed: url {}", _loading->url());
    _busy = false;
    // A retry starts at once, ahead of the waiting requests.
    if (_loading->tries() > 0) {
        load();
        return;
    }
    const std::shared_ptr<FacebookImageData> done = std::move(_loading);
    done->notifyFail();
    loadNext();
}

}  // namespace rez
