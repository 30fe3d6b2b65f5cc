#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/managers/IRemoteImageManager.hpp"

namespace rez {

class Container;
class Image;
class Texture;

/// One request of a picture loader, as `getImage` was called; it never changes.
class RemoteImage {
public:
    RemoteImage(int width, int height, std::string url, bool cachable, std::optional<std::string> key, int tries,
                bool constrainProportions, std::shared_ptr<Container> container, ImageReadyCallback onReadyCallback = {});

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& url() const { return _url; }
    bool cachable() const { return _cachable; }
    /// The name in the memory cache: the address when no key, or an empty one, was given.
    const std::string& key() const { return _key && !_key->empty() ? *_key : _url; }
    int tries() const { return _tries; }
    bool constrainProportions() const { return _constrainProportions; }
    /// None for a request that only fills the cache.
    const std::shared_ptr<Container>& container() const { return _container; }
    const ImageReadyCallback& onReadyCallback() const { return _onReadyCallback; }

    /// A new image of the texture at this request's size: fitted inside it with `constrainProportions`,
    /// else stretched to it. It sits at its container's origin.
    std::shared_ptr<Image> scaleImage(std::shared_ptr<Texture> texture) const;

private:
    int _width;
    int _height;
    std::string _url;
    bool _cachable;
    std::optional<std::string> _key;
    int _tries;
    bool _constrainProportions;
    std::shared_ptr<Container> _container;
    ImageReadyCallback _onReadyCallback;
};

}  // namespace rez
