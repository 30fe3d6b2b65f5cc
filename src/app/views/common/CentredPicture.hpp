#pragma once

#include <memory>

#include "engine/display/Image.hpp"

namespace rez {

/// A picture that stands with its middle on its position.
inline std::shared_ptr<Image> centredPicture(std::shared_ptr<Texture> texture) {
    auto image = std::make_shared<Image>(std::move(texture));
    image->setPivot(image->width() / 2, image->height() / 2);
    return image;
}

/// A picture on its container's vertical axis, its top at `top`: how popups stack their parts down their middle.
inline std::shared_ptr<Image> centredImage(std::shared_ptr<Texture> texture, float top = 0) {
    auto image = std::make_shared<Image>(std::move(texture));
    image->setPosition(-image->width() / 2, top);
    return image;
}

}  // namespace rez
