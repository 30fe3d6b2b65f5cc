/*
 * Holds the bitmap that decides where a MaskedSprite shows. Each paint() blends a rounded
 * rectangle into the bitmap, then apply() turns a copy into a texture, hands it to the layer as
 * its mask and has the layer redrawn. The bitmap persists between paints, so what was uncovered
 * stays uncovered.
 */
#include "app/views/common/tournament/RevealMask.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/Image.hpp"
#include "engine/drawing/Fill.hpp"
#include "engine/drawing/Shape.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/MaskedSprite.hpp"
#include "platform/utils/common/DynamicAsset.hpp"

namespace rez {

// The layer and the assets manager are held by reference and must outlive the mask's use. Sizes
// below 1 are raised to 1, so the bitmap is never empty.
RevealMask::RevealMask(MaskedSprite& layer, int width, int height, IAssetsManager& assets, std::string viewToken)
    : _layer(layer), _bitmap(std::max(1, width), std::max(1, height)), _assets(assets), _viewToken(std::move(viewToken)) {
    apply();
}

RevealMask::~RevealMask() = default;

void RevealMask::paint(const Rect& area, float ellipse) {
    // Rounds outwards so partly covered edge pixels are kept: x 2.4 with width 3 spans pixels 2 to
    // 5.
    const int left = static_cast<int>(std::floor(area.x));
    const int top = static_cast<int>(std::floor(area.y));
    const int right = static_cast<int>(std::ceil(area.x + area.width));
    const int bottom = static_cast<int>(std::ceil(area.y + area.height));
    if (right <= left || bottom <= top) return;
    Shape shape;
    shape.drawRoundRect(area, Fill::solid(0xFFFFFF), ellipse, ellipse);
    const Bitmap painted = ShapeRasterizer::rasterize(
        shape,
        {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left), static_cast<float>(bottom - top)});
    // Laid over what is there: paint adds to the mask and never takes from it.
    for (int y = std::max(0, top); y < std::min(bottom, _bitmap.height()); ++y) {
        for (int x = std::max(0, left); x < std::min(right, _bitmap.width()); ++x) {
            const int sx = x - left;
            const int sy = y - top;
            // The rasterized picture may be smaller than the area asked for.
            if (sx >= painted.width() || sy >= painted.height()) continue;
            const Bitmap::Pixel source = painted.pixel(sx, sy);
            if (source.a == 0) continue;
            const Bitmap::Pixel below = _bitmap.pixel(x, y);
            const auto over = [&source](std::uint8_t s, std::uint8_t d) {
                // An alpha of 128 over 64 gives 128 + 64 * 127 / 255 = 159; the cap keeps the sum
                // within a byte.
                return static_cast<std::uint8_t>(std::min(255, s + d * (255 - source.a) / 255));
            };
            _bitmap.setPixel(
                x, y, {over(source.r, below.r), over(source.g, below.g), over(source.b, below.b), over(source.a, below.a)});
        }
    }
    apply();
}

void RevealMask::apply() {
    // A copy, so later paints do not alter pixels already handed to a texture.
    auto pixels = std::make_shared<Bitmap>(_bitmap);
    auto texture = ShapeRasterizer::toTexture(pixels);
    auto asset =
        std::make_shared<DynamicAsset>(pixels, texture, "Viewtoken: " + _viewToken + " reveal mask " + std::to_string(++_paints));
    _assets.storeDynamicAsset(_viewToken, asset);
    // A reveal paints on every frame for seconds: the picture it replaces is freed at once rather than kept until
    // the view closes.
    if (_shown) _shown->dispose();
    _shown = std::move(asset);
    if (_image) {
        // The same Image is reused and only its texture changes.
        _image->setTexture(std::move(texture));
    } else {
        _image = std::make_shared<Image>(std::move(texture));
    }
    _layer.setMask(_image);
    _layer.refreshRenderTextures();
}

int RevealMask::alphaAt(int x, int y) const {
    // Points outside the bitmap count as not revealed.
    if (x < 0 || y < 0 || x >= _bitmap.width() || y >= _bitmap.height()) return 0;
    return _bitmap.pixel(x, y).a;
}

}  // namespace rez
