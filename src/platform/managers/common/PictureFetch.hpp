#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/net/HttpClient.hpp"

namespace rez {

/// One try at a picture by address, for the picture loaders: a GET whose bytes, decoded pixels and time are
/// bounded, so that no address can make the game run out of memory or wait for ever. Only http and https are
/// spoken, on redirects too.
class PictureFetch final : public Owner {
public:
    static constexpr std::size_t MAX_PICTURE_BYTES = 4 * 1024 * 1024;
    static constexpr std::size_t MAX_PICTURE_PIXELS = 2048 * 2048;
    static constexpr WallClock::Milliseconds TIME_LIMIT_MS = 20000;
    static constexpr int HTTP_STATUS_MOVED_TEMPORARILY = 302;

    enum class Ending {
        /// A picture came and was decoded.
        Picture,
        /// The reply came with status 200 but holds no picture that can be decoded within the bounds.
        NotAPicture,
        /// The reply's status was not 200; its body is ignored.
        Status,
        /// Nothing came: no connection, a refused address or redirect, a reply too large, the time limit.
        Failed,
    };

    struct Result {
        Ending ending = Ending::Failed;
        /// The decoded picture, for `Ending::Picture`.
        std::shared_ptr<const Bitmap> picture;
        /// The last status seen; 0 when nothing answered.
        int status = 0;
        /// Why nothing came, for `Ending::Failed`.
        std::string error;
    };

    using Done = std::function<void(const Result& result)>;

    /// `followRedirects` off makes a redirect end the try with its status.
    explicit PictureFetch(bool followRedirects = true) : _followRedirects(followRedirects) {}

    /// Starts a try, ending the one under way unheard; `done` is called once, between frames, never inside this call.
    void start(HttpClient& transport, WallClock& clock, const std::string& url, Done done);
    /// Ends the try under way; its `done` is not called.
    void cancel();
    bool running() const { return _running; }

    /// The picture in the bytes, within the pixel bound; none when they hold none.
    static std::optional<Bitmap> decode(std::span<const std::uint8_t> bytes);

private:
    void finish(const Result& result);

    bool _followRedirects;
    bool _running = false;
    HttpClient* _transport = nullptr;
    WallClock* _clock = nullptr;
    HttpHandle _transfer;
    TimerHandle _deadline;
    Done _done;
};

}  // namespace rez
