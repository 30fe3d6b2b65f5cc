/*
 * Holds the parameters of one picture request and turns a loaded texture into an image scaled to
 * the requested size.
 */
#include "platform/managers/common/RemoteImage.hpp"

#include <algorithm>
#include <utility>

#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"

namespace rez {

RemoteImage::RemoteImage(int width, int height, std::string url, bool cachable, std::optional<std::string> key, int tries,
                         bool constrainProportions, std::shared_ptr<Container> container, ImageReadyCallback onReadyCallback)
    : _width(width),
      _height(height),
      _url(std::move(url)),
      _cachable(cachable),
      _key(std::move(key)),
      _tries(tries),
      _constrainProportions(constrainProportions),
      _container(std::move(container)),
      _onReadyCallback(std::move(onReadyCallback)) {}

std::shared_ptr<Image> RemoteImage::scaleImage(std::shared_ptr<Texture> texture) const {
    auto image = std::make_shared<Image>(std::move(texture));
    // The size is read at scale 1, so that the factors below are taken from the unscaled picture.
    image->setScale(1);
    const float naturalWidth = image->width();
    const float naturalHeight = image->height();
    // An empty picture would divide by zero, so it is returned at scale 1.
    if (naturalWidth <= 0 || naturalHeight <= 0) return image;
    const float scaleX = static_cast<float>(_width) / naturalWidth;
    const float scaleY = static_cast<float>(_height) / naturalHeight;
    // For a 200 x 100 texture and a 50 x 50 request the factors are 0.25 and 0.5: constrained, the
    // image becomes 50 x 25, otherwise 50 x 50.
    if (_constrainProportions) {
        image->setScale(std::min(scaleX, scaleY));
    } else {
        image->setScaleX(scaleX);
        image->setScaleY(scaleY);
    }
    return image;
}

}  // namespace rez
