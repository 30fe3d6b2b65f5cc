#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WallClock.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/managers/common/PictureFetch.hpp"
#include "platform/managers/common/RemoteImage.hpp"
#include "platform/utils/common/http/IURLRequestManager.hpp"

namespace rez {

class EventDispatcher;
class ILogger;

/// Loads pictures into containers one request at a time, in the order asked, and can crop one to a circle,
/// registered as "RemoteImagesManager". Requests for one address are each loaded unless the cache has it.
///
/// Redirects are not followed: a try answered with one fails. Each try is a `PictureFetch`, with its bounds.
class RemoteImagesManager : public Wireable, public IRemoteImageManager {
public:
    RemoteImagesManager();

    /// Takes no `onReadyCallback`: one given is reported and never called. With `facebookAvatarmask` the picture
    /// is seen through a circle of 0.46 of its width around the point that far from its top left corner.
    std::shared_ptr<Container> getImage(int width, int height, const std::string& url, bool cachable = true,
                                        const std::optional<std::string>& key = std::nullopt, int tries = DEFAULT_TRIES,
                                        bool constrainProportions = false, std::shared_ptr<Container> container = nullptr,
                                        bool facebookAvatarmask = false, ImageReadyCallback onReadyCallback = {}) override;
    /// Drops the waiting requests for `url`; the one loading goes on.
    void cancelLoading(const std::string& url, std::string_view name) override;

    /// Starts hearing the bytes fetched for the social network's pictures.
    void postConstruct() override;
    void preDestroy() override;

private:
    struct Request {
        RemoteImage image;
        bool facebookAvatarmask = false;
        /// Loads left; one goes with every try.
        int tries = 0;
    };

    void loadItem();
    void attempt();
    void retry();
    void dropOrRetry();
    void onFetched(const PictureFetch::Result& result);
    void onFacebookImageSuccess(const UrlLoaded& loaded);
    void onFacebookImageFailed();
    void onLoad(const Bitmap& picture);
    void deliver(std::shared_ptr<Texture> texture);
    void finish();

    std::deque<Request> _queue;
    std::optional<Request> _data;
    bool _isLoading = false;
    bool _waitingForBytes = false;
    PictureFetch _loader{false};
    std::shared_ptr<ILogger> _log;

    Inject<EventDispatcher> _events{this};
    Inject<IURLRequestManager> _urls{this, "UrlManager"};
    Inject<HttpClient> _transport{this};
    Inject<WallClock> _clock{this};
};

}  // namespace rez
