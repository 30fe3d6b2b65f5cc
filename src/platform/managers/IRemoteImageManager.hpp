#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Owner.hpp"

namespace rez {

class Container;

/// What a picture loader calls once it has delivered a picture; it ends with its owner.
struct ImageReadyCallback {
    OwnerLink owner;
    std::function<void()> function;

    static ImageReadyCallback of(const Owner& owner, std::function<void()> function) {
        return ImageReadyCallback{OwnerLink(owner), std::move(function)};
    }
    explicit operator bool() const { return static_cast<bool>(function); }
    void operator()() const {
        if (function && owner.alive()) function();
    }
};

/// Loads pictures by address into display containers: "AsyncRemoteImagesManager" loads many addresses at
/// once, "RemoteImagesManager" one request at a time.
class IRemoteImageManager {
public:
    static constexpr int DEFAULT_TRIES = 3;

    virtual ~IRemoteImageManager() = default;

    /// Puts the picture at `url`, sized to `width` x `height` pixels, into `container` and raises "remote image is
    /// loaded" on it, bubbling. Gives the container, or a new empty one when none is given: a request without a
    /// container fills only the cache. `key` names the picture in the memory cache (the address when none);
    /// `tries` is how many loads the address may take; `constrainProportions` fits the picture inside the size
    /// instead of stretching it to it; `facebookAvatarmask` asks for a circle crop where a loader makes one.
    virtual std::shared_ptr<Container> getImage(int width, int height, const std::string& url, bool cachable = true,
                                                const std::optional<std::string>& key = std::nullopt, int tries = DEFAULT_TRIES,
                                                bool constrainProportions = false, std::shared_ptr<Container> container = nullptr,
                                                bool facebookAvatarmask = false, ImageReadyCallback onReadyCallback = {}) = 0;
    /// Drops the waiting requests for `url` where a loader can; `name` only serves the log.
    virtual void cancelLoading(const std::string& url, std::string_view name) = 0;

    /// The social network's picture host, from the deployment's settings: an address that holds it is fetched
    /// through "UrlManager" as bytes. Empty, as it starts, sends every address the direct way.
    static const std::string& fbString();
    static void setFbString(std::string host);
    static bool takesByteRoute(std::string_view url);

protected:
    IRemoteImageManager() = default;
    IRemoteImageManager(const IRemoteImageManager&) = default;
    IRemoteImageManager& operator=(const IRemoteImageManager&) = default;
};

}  // namespace rez
