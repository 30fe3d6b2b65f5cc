#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Owner.hpp"

namespace rez {

class ILogger;
class Texture;

/// One request for a player's picture: the size its caller will show it at, its address, the loads it has
/// left, and whom to tell. It is told once, whatever comes after.
class FacebookImageData {
public:
    static constexpr std::int32_t TRIES = 3;

    using Callback = std::function<void(FacebookImageData& request)>;

    /// The callbacks end with `owner`.
    FacebookImageData(std::int32_t width, std::int32_t height, std::string url, const Owner& owner, Callback onSuccess,
                      Callback onFail);

    std::int32_t width() const { return _width; }
    std::int32_t height() const { return _height; }
    const std::string& url() const { return _url; }
    std::int32_t tries() const { return _tries; }
    /// A load starts: it uses up one try.
    void useTry() { --_tries; }
    bool done() const { return _done; }
    /// The caller is still there to be told.
    bool wanted() const { return _owner.alive(); }

    /// The picture cropped to a circle, once loaded.
    const std::shared_ptr<Texture>& userPicBitmapData() const { return _picture; }

    void notifySuccess(std::shared_ptr<Texture> picture);
    void notifyFail();

private:
    std::int32_t _width;
    std::int32_t _height;
    std::string _url;
    std::int32_t _tries = TRIES;
    OwnerLink _owner;
    Callback _onSuccess;
    Callback _onFail;
    bool _done = false;
    std::shared_ptr<Texture> _picture;
    std::shared_ptr<ILogger> _log;
};

}  // namespace rez
