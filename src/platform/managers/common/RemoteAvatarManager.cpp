#include "platform/managers/common/RemoteAvatarManager.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/display/Texture.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

RemoteAvatarManager::RemoteAvatarManager() : _log(Logging::getLogger<RemoteAvatarManager>()) {}

void RemoteAvatarManager::getImage(std::int32_t width, std::int32_t height, std::string url, const Owner& owner,
                                   FacebookImageData::Callback onSuccess, FacebookImageData::Callback onFail) {
    auto request =
        std::make_shared<FacebookImageData>(width, height, std::move(url), owner, std::move(onSuccess), std::move(onFail));
    // A picture that its last user released shows nothing any more: it is loaded again.
    if (const auto cached = CacheUtil::read<Texture>(request->url()); cached && cached->released()) {
        CacheUtil::remove(request->url());
    }
    if (CacheUtil::has(request->url())) {
        if (auto cached = CacheUtil::read<Texture>(request->url())) {
            request->notifySuccess(std::move(cached));
        } else {
            _log->error("somehow bitmapdate is null from cache {}", request->url());
            request->notifyFail();
        }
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
    // Ends the transfer and the time limit, both registered with this component.
    endRegistrations();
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
    _loading->useTry();
    HttpRequest request = HttpRequest::get(_loading->url());
    request.maxReplyBytes = MAX_PICTURE_BYTES;
    _transfer = _transport->send(*this, std::move(request), [this](const HttpResponse& response) { onResponse(response); });
    // The transport only ends a transfer that stalls; a picture that trickles in must not hold the queue either.
    _deadline = _clock->setTimeout(*this, LOAD_TIME_LIMIT_MS, [this] { onTimeOut(); });
}

void RemoteAvatarManager::onResponse(const HttpResponse& response) {
    _clock->cancel(_deadline);
    if (!response.loaded()) {
        _log->error("image load error: {}  url {}", response.status, _loading->url());
        _log->debug("image load error: {}", response.error);
        failedTry();
        return;
    }
    if (response.status != 200) {
        _log->error("image load request status: {}  url {}", response.status, _loading->url());
        failedTry();
        return;
    }
    if (response.body.empty()) {
        failedTry();
        return;
    }
    const auto decoded = ImageCodec::decode(response.bytes(), MAX_PICTURE_PIXELS);
    if (!decoded || decoded->empty()) {
        failedTry();
        return;
    }
    succeed(*decoded);
}

void RemoteAvatarManager::onTimeOut() {
    _transport->cancel(_transfer);
    _log->error("image load error: {}  url {}", "time-out", _loading->url());
    failedTry();
}

void RemoteAvatarManager::succeed(const Bitmap& decoded) {
    auto cropped = std::make_shared<const Bitmap>(circleCrop(decoded));
    std::shared_ptr<Texture> picture = Texture::fromGpu(GpuTexture::fromBitmap(std::move(cropped)));
    CacheUtil::write(_loading->url(), picture);
    const std::shared_ptr<FacebookImageData> done = std::move(_loading);
    _busy = false;
    done->notifySuccess(std::move(picture));
    loadNext();
}

void RemoteAvatarManager::failedTry() {
    _log->error("image load failed: url {}", _loading->url());
    _busy = false;
    if (_loading->tries() > 0) {
        load();
        return;
    }
    const std::shared_ptr<FacebookImageData> done = std::move(_loading);
    done->notifyFail();
    loadNext();
}

Bitmap RemoteAvatarManager::circleCrop(const Bitmap& picture) {
    Bitmap cropped(picture.width(), picture.height());
    const double radius = picture.width() / 2.0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // A pixel on the rim is covered in part: a soft edge one pixel wide keeps the circle from looking cut out.
            const double distance = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
            const double coverage = std::clamp(radius - distance + 0.5, 0.0, 1.0);
            if (coverage <= 0) continue;
            const Bitmap::Pixel p = picture.pixel(x, y);
            const auto part = [coverage](std::uint8_t channel) {
                return static_cast<std::uint8_t>(std::lround(channel * coverage));
            };
            cropped.setPixel(x, y, {part(p.r), part(p.g), part(p.b), part(p.a)});
        }
    }
    return cropped;
}

}  // namespace rez
