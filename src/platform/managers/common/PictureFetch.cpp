/*
 * Runs one picture download at a time as a race between a transfer and a timer. Whichever ends
 * first cancels the other and passes a Result through finish to the caller's callback. A new start
 * or a cancel drops the try under way without telling its caller, and the object can then be used
 * again.
 */
#include "platform/managers/common/PictureFetch.hpp"

#include <utility>

#include "engine/image/ImageCodec.hpp"

namespace rez {

void PictureFetch::start(HttpClient& transport, WallClock& clock, const std::string& url, Done done) {
    cancel();
    _transport = &transport;
    _clock = &clock;
    _done = std::move(done);
    _running = true;
    HttpRequest request = HttpRequest::get(url);
    request.maxReplyBytes = MAX_PICTURE_BYTES;
    request.followRedirects = _followRedirects;
    _transfer = transport.send(*this, std::move(request), [this](const HttpResponse& response) {
        // Left running, the old timer would cancel whatever try is under way when it fires.
        _clock->cancel(_deadline);
        Result result;
        result.status = response.status;
        if (!response.loaded()) {
            result.error = response.error;
        } else if (response.status != 200) {
            result.ending = Ending::Status;
        } else if (auto decoded = decode(response.bytes())) {
            result.ending = Ending::Picture;
            result.picture = std::make_shared<const Bitmap>(std::move(*decoded));
        } else {
            result.ending = Ending::NotAPicture;
        }
        finish(result);
    });
    // The transport only ends a transfer that stalls; a picture that trickles in must not hold its loader either.
    _deadline = clock.setTimeout(*this, TIME_LIMIT_MS, [this] {
        _transport->cancel(_transfer);
        finish(Result{Ending::Failed, nullptr, 0, "time-out"});
    });
}

void PictureFetch::cancel() {
    if (!_running) return;
    _running = false;
    _transport->cancel(_transfer);
    _clock->cancel(_deadline);
    _done = nullptr;
}

std::optional<Bitmap> PictureFetch::decode(std::span<const std::uint8_t> bytes) {
    auto decoded = ImageCodec::decode(bytes, MAX_PICTURE_PIXELS);
    if (!decoded || decoded->empty()) return std::nullopt;
    return decoded;
}

void PictureFetch::finish(const Result& result) {
    _running = false;
    // The caller may start the next try from here.
    const Done done = std::exchange(_done, nullptr);
    // _done is already empty here, so a start made inside the callback can store a new one without
    // destroying the function that is running.
    if (done) done(result);
}

}  // namespace rez
