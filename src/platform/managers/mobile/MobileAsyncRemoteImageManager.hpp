#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/wiring/Inject.hpp"
#include "platform/managers/common/AsyncRemoteImageManager.hpp"

namespace rez {

class NativeApp;

/// The parallel picture loader on a device, registered as "AsyncRemoteImagesManager": pictures decoded while
/// the application is in the background are held, and delivered in order once it is back.
class MobileAsyncRemoteImageManager final : public AsyncRemoteImageManager {
public:
    /// Starts hearing the application go to the background and back.
    void postConstruct() override;
    void preDestroy() override;

protected:
    void loaderCompleteEventHandler(const std::string& url, const std::shared_ptr<const Bitmap>& picture) override;

private:
    struct HeldPicture {
        std::string url;
        std::shared_ptr<const Bitmap> picture;
    };

    void onActivate();

    bool _inBackground = false;
    std::deque<HeldPicture> _loadedInBackground;

    Inject<NativeApp> _nativeApp{this};
};

}  // namespace rez
