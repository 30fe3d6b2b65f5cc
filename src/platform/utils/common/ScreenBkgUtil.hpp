#pragma once

#include <memory>
#include <string_view>

#include "engine/image/Bitmap.hpp"

namespace rez {

class Image;
class Texture;

/// Fits a full-screen background picture to the screen: scaled to cover it, proportions kept, centred.
class ScreenBkgUtil final {
public:
    ScreenBkgUtil() = delete;

    /// An image of `tex` that covers a `w` by `h` screen: blending off, as it replaces whatever lies below,
    /// its pivot at its own centre and placed at the screen's centre, so that what overhangs falls off
    /// the edges evenly. `et`, the device class, changes nothing: either side matched first gives that scale.
    static std::shared_ptr<Image> prepareGpuBkg(std::shared_ptr<Texture> tex, float w, float h, std::string_view et);

    /// A picture for the native splash, drawn before the GPU display exists.
    struct NativeBkg {
        Bitmap bitmap;
        float x = 0;
        float y = 0;
    };
    /// `bmp` smoothed and scaled to cover a `w` by `h` screen, with the top left that centres it.
    static NativeBkg prepareNativeBkg(const Bitmap& bmp, float w, float h);

    /// The factor that makes a picture of that size cover the screen.
    static float coverScale(float pictureWidth, float pictureHeight, float w, float h);
};

}  // namespace rez
