/*
 * Both backgrounds get one factor from coverScale: the GPU path sets it on the display object, the
 * native path scales the pixels and hands back where to put them.
 */
#include "platform/utils/common/ScreenBkgUtil.hpp"

#include <algorithm>

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "platform/utils/common/BitmapDataUtils.hpp"

namespace rez {

float ScreenBkgUtil::coverScale(float pictureWidth, float pictureHeight, float w, float h) {
    // A picture without a size would divide by zero, so it keeps its own scale.
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
    // The larger ratio covers both sides: a 1000 by 500 picture on an 800 by 600 screen takes 1.2,
    // not 0.8, and becomes 1200 by 600.
    return std::max(w / pictureWidth, h / pictureHeight);
}

std::shared_ptr<Image> ScreenBkgUtil::prepareGpuBkg(std::shared_ptr<Texture> tex, float w, float h, std::string_view /*et*/) {
    auto image = std::make_shared<Image>(std::move(tex));
    image->setBlendMode(BlendMode::None);
    image->setPivot(image->width() / 2, image->height() / 2);
    const float factor = coverScale(image->width(), image->height(), w, h);
    image->setScale(factor);
    image->setPosition(w / 2, h / 2);
    return image;
}

ScreenBkgUtil::NativeBkg ScreenBkgUtil::prepareNativeBkg(const Bitmap& bmp, float w, float h) {
    const float factor = coverScale(static_cast<float>(bmp.width()), static_cast<float>(bmp.height()), w, h);
    NativeBkg result{BitmapDataUtils::scale(bmp, factor, true)};
    // Measured on the scaled bitmap itself, not on the factor. An overhang gives a negative
    // offset: 1200 wide on 800 starts at -200.
    result.x = (w - static_cast<float>(result.bitmap.width())) / 2;
    result.y = (h - static_cast<float>(result.bitmap.height())) / 2;
    return result;
}

}  // namespace rez
