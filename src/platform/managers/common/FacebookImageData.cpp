/*
 * Carries one picture request to a single outcome: the first call of `notifySuccess` or
 * `notifyFail` sets `_done` and runs its callback, and later calls of either only log.
 */
#include "platform/managers/common/FacebookImageData.hpp"

#include <utility>

#include "engine/display/Texture.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

FacebookImageData::FacebookImageData(std::int32_t width, std::int32_t height, std::string url, const Owner& owner,
                                     Callback onSuccess, Callback onFail)
    : _width(width),
      _height(height),
      _url(std::move(url)),
      _owner(owner),
      _onSuccess(std::move(onSuccess)),
      _onFail(std::move(onFail)),
      _log(Logging::getLogger<FacebookImageData>()) {}

void FacebookImageData::notifySuccess(std::shared_ptr<Texture> picture) {
    if (_done) {
        _log->debug("Error: you are trying to notifySuccess but it was already done for: {}", _url);
        return;
    }
    // Set before the callback, so that a second notification made from inside it is turned away.
    _done = true;
    _picture = std::move(picture);
    if (_onSuccess && _owner.alive()) _onSuccess(*this);
}

void FacebookImageData::notifyFail() {
    if (_done) {
        _log->debug("Error: you are trying to notifyFail but it was already done for: {}", _url);
        return;
    }
    _done = true;
    // When the owner has gone the request still counts as done; only the callback is skipped.
    if (_onFail && _owner.alive()) _onFail(*this);
}

}  // namespace rez
