#include "platform/managers/mobile/MobileAsyncRemoteImageManager.hpp"

#include "engine/app/NativeApp.hpp"

namespace rez {

void MobileAsyncRemoteImageManager::postConstruct() {
    AsyncRemoteImageManager::postConstruct();
    EventDispatcher& native = _nativeApp->events();
    native.listen(*this, AppEvent::DEACTIVATED, [this] { _inBackground = true; });
    native.listen(*this, AppEvent::ACTIVATED, [this] { onActivate(); });
}

void MobileAsyncRemoteImageManager::preDestroy() {
    _nativeApp->events().unlistenAll(*this);
    AsyncRemoteImageManager::preDestroy();
}

void MobileAsyncRemoteImageManager::loaderCompleteEventHandler(const std::string& url,
                                                               const std::shared_ptr<const Bitmap>& picture) {
    if (_inBackground) {
        _loadedInBackground.push_back(HeldPicture{url, picture});
        return;
    }
    AsyncRemoteImageManager::loaderCompleteEventHandler(url, picture);
}

void MobileAsyncRemoteImageManager::onActivate() {
    _inBackground = false;
    // Served oldest first; a listener may send the application away again, and the rest then waits on.
    while (!_inBackground && !_loadedInBackground.empty()) {
        const HeldPicture held = std::move(_loadedInBackground.front());
        _loadedInBackground.pop_front();
        AsyncRemoteImageManager::loaderCompleteEventHandler(held.url, held.picture);
    }
}

}  // namespace rez
