#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WallClock.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/managers/common/FacebookImageData.hpp"
#include "platform/managers/common/PictureFetch.hpp"

namespace rez {

class ILogger;

/// Loads players' pictures by address, one at a time and up to three times each, crops each to a circle
/// and keeps it in the memory cache under its address, registered as "RemoteAvatarManager".
///
/// Each try is a `PictureFetch`, with its bounds on bytes, pixels and time.
class RemoteAvatarManager : public Wireable {
public:
    RemoteAvatarManager();

    /// The picture at `url` for a caller that shows it at `width` x `height`: from the cache within this
    /// call, else queued. The callbacks end with `owner`.
    void getImage(std::int32_t width, std::int32_t height, std::string url, const Owner& owner,
                  FacebookImageData::Callback onSuccess, FacebookImageData::Callback onFail);
    /// Drops every waiting request for `url`; the one loading now goes on. `name` is only logged.
    void cancelLoading(const std::string& url, std::string_view name);

    /// Ends the load under way.
    void preDestroy() override;

private:
    void loadNext();
    void load();
    void onFetched(const PictureFetch::Result& result);
    void succeed(const Bitmap& decoded);
    void failedTry();

    std::deque<std::shared_ptr<FacebookImageData>> _waiting;
    std::shared_ptr<FacebookImageData> _loading;
    bool _busy = false;
    PictureFetch _fetch;
    std::shared_ptr<ILogger> _log;

    Inject<WallClock> _clock{this};
    Inject<HttpClient> _transport{this};
};

}  // namespace rez
