#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WallClock.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/managers/common/FacebookImageData.hpp"

namespace rez {

class ILogger;

/// Loads players' pictures by address, one at a time and up to three times each, crops each to a circle
/// and keeps it in the memory cache under its address, registered as "RemoteAvatarManager".
///
/// Only http and https are fetched; a picture's bytes, pixels and loading time are bounded, so that no
/// address can make the game read local files, run out of memory or wait for ever.
class RemoteAvatarManager : public Wireable {
public:
    static constexpr std::size_t MAX_PICTURE_BYTES = 4 * 1024 * 1024;
    static constexpr std::size_t MAX_PICTURE_PIXELS = 2048 * 2048;
    static constexpr WallClock::Milliseconds LOAD_TIME_LIMIT_MS = 20000;

    RemoteAvatarManager();

    /// The picture at `url` for a caller that shows it at `width` x `height`: from the cache within this
    /// call, else queued. The callbacks end with `owner`.
    void getImage(std::int32_t width, std::int32_t height, std::string url, const Owner& owner,
                  FacebookImageData::Callback onSuccess, FacebookImageData::Callback onFail);
    /// Drops every waiting request for `url`; the one loading now goes on. `name` is only logged.
    void cancelLoading(const std::string& url, std::string_view name);

    /// Ends the load under way and every timer.
    void preDestroy() override;

    /// The picture seen through a circle as wide as it is, touching its top: outside it all is transparent.
    static Bitmap circleCrop(const Bitmap& picture);

private:
    void loadNext();
    void load();
    void onResponse(const HttpResponse& response);
    void onTimeOut();
    void succeed(const Bitmap& decoded);
    void failedTry();

    std::deque<std::shared_ptr<FacebookImageData>> _waiting;
    std::shared_ptr<FacebookImageData> _loading;
    bool _busy = false;
    HttpHandle _transfer;
    TimerHandle _deadline;
    std::shared_ptr<ILogger> _log;

    Inject<WallClock> _clock{this};
    Inject<HttpClient> _transport{this};
};

}  // namespace rez
