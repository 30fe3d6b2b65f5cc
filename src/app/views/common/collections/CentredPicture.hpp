#pragma once

#include <memory>

#include "engine/display/Image.hpp"

namespace rez {

/// A picture that stands with its middle on its position, as the collection's pictures are placed.
inline std::shared_ptr<Image> centredPicture(std::shared_ptr<Texture> texture) {
    auto image = std::make_shared<Image>(std::move(texture));
    image->setPivot(image->width() / 2, image->height() / 2);
    return image;
}

}  // namespace rez
