#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
class Texture;

/// Loads the back end's pictures (products, items, rewards, bonuses) into containers, every address at once,
/// registered through its device class as "AsyncRemoteImagesManager". A request for an address that is loading
/// waits for that load; decoded pictures go into the memory cache, where later requests find them at once.
///
/// Redirects are not followed: a try answered with one fails. Each try is a `PictureFetch`, with its bounds.
class AsyncRemoteImageManager : public Wireable, public IRemoteImageManager {
public:
    AsyncRemoteImageManager();
    ~AsyncRemoteImageManager() override;

    /// `facebookAvatarmask` is taken and changes nothing here.
    std::shared_ptr<Container> getImage(int width, int height, const std::string& url, bool cachable = true,
                                        const std::optional<std::string>& key = std::nullopt, int tries = DEFAULT_TRIES,
                                        bool constrainProportions = false, std::shared_ptr<Container> container = nullptr,
                                        bool facebookAvatarmask = false, ImageReadyCallback onReadyCallback = {}) override;
    /// Does nothing: every load runs to its end and serves all who asked.
    void cancelLoading(const std::string& url, std::string_view name) override;

    void preDestroy() override;

protected:
    /// The picture of `url` has been decoded: every request for it is served.
    virtual void loaderCompleteEventHandler(const std::string& url, const std::shared_ptr<const Bitmap>& picture);

    std::shared_ptr<ILogger> _log;

private:
    void load(const std::string& url);
    void onFetched(const std::string& url, const PictureFetch::Result& result);
    void listenForBytes();
    void onFacebookImageSuccess(const UrlLoaded& loaded);
    void onFacebookImageFailed();
    void updateQueue(const std::string& url, const std::shared_ptr<const Bitmap>& picture);
    void updateContainer(const RemoteImage& request, std::shared_ptr<Texture> texture);
    void cleanQueue(const std::string& url);
    void forget(const std::string& url);

    std::set<std::string, std::less<>> _loading;
    std::map<std::string, int, std::less<>> _tries;
    std::vector<RemoteImage> _queue;
    std::map<std::string, std::unique_ptr<PictureFetch>, std::less<>> _fetches;
    /// Addresses asked of "UrlManager" and not answered yet, oldest first: it answers in the order asked.
    std::deque<std::string> _byteFetches;
    bool _listeningForBytes = false;

    Inject<EventDispatcher> _events{this};
    Inject<IURLRequestManager> _urls{this, "UrlManager"};
    Inject<HttpClient> _transport{this};
    Inject<WallClock> _clock{this};
};

}  // namespace rez
