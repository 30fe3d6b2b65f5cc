/*
 * Lays out the splash as display objects: tiled background first, then corners, edges and logo,
 * each placed from the sizes of the scaled textures. The textures are made once in the constructor
 * and shared by every splash and progress bar made afterwards. Positions go through `cut`, and the
 * logo's place comes from the constants of `IntroNativeFactory`, so a change to the layout there
 * has to be made here too.
 */
#include "app/models/intro/IntroGpuFactory.hpp"

#include <cmath>

#include "app/controllers/LoadingTipsController.hpp"
#include "app/models/intro/IntroAssetsModel.hpp"
#include "app/models/intro/IntroGpuAssetsModel.hpp"
#include "app/models/intro/IntroNativeFactory.hpp"
#include "app/views/common/preloader/IntroPreloader.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/display/TiledImage.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

// Drops the fraction towards zero, as the native factory's `cut` does: 292.7 becomes 292. Rounding
// differently here would shift pictures by a pixel when the splashes change over.
float cut(double value) { return static_cast<float>(static_cast<int>(value)); }

std::shared_ptr<Image> placed(const std::shared_ptr<Texture>& texture, float x, float y) {
    auto image = std::make_shared<Image>(texture);
    image->setPosition(x, y);
    return image;
}

/// An edge whose ends keep `end` pixels and whose middle stretches to make it `length` long.
std::shared_ptr<ThreeSlice> edge(const std::shared_ptr<Texture>& texture, SliceDirection direction, float end, float x, float y,
                                 float length) {
    const float natural = direction == SliceDirection::Horizontal ? texture->width() : texture->height();
    // The middle is what both ends leave: a texture 20 long with ends of 4 has a middle of 12. The
    // clamp stops it going negative when the texture is shorter than its two ends.
    auto slices = std::make_shared<ThreeSlice>(texture, end, std::max(0.0f, natural - 2 * end), direction);
    slices->setPosition(x, y);
    if (direction == SliceDirection::Horizontal) {
        // Only the long side is set; the thickness stays that of the texture.
        slices->setWidth(length);
    } else {
        slices->setHeight(length);
    }
    return slices;
}

}  // namespace

// `IntroAssetsModel::init` must have run, since the scale is copied and the pictures are packed
// here. A later `init` does not reach this factory.
IntroGpuFactory::IntroGpuFactory() : _textures(std::make_shared<IntroGpuAssetsModel>(IntroAssetsModel::getInstance())) {}

IntroGpuFactory::~IntroGpuFactory() = default;

std::shared_ptr<Container> IntroGpuFactory::getIntro(double pWidth, double pHeight) const {
    const IntroGpuAssetsModel::Textures& t = _textures->textures();
    const double scale = _textures->scale();
    const auto w = static_cast<float>(pWidth);
    const auto h = static_cast<float>(pHeight);
    auto intro = std::make_shared<Container>();

    // One tiled picture covers what the native splash covers tile by tile: the same whole-pixel grid.
    const float tileWidth = t.backgroundTile->width();
    const float tileHeight = t.backgroundTile->height();
    // Rounded up to whole tiles, so the last one may run past the screen: a width of 1000 with
    // tiles of 150 gives 7 tiles, 1050 in all.
    intro->addChild(std::make_shared<TiledImage>(t.backgroundTile, std::ceil(w / tileWidth) * tileWidth,
                                                 std::ceil(h / tileHeight) * tileHeight));

    intro->addChild(placed(t.borderLeftTop, 0, 0));
    intro->addChild(placed(t.borderLeftBottom, 0, cut(h - t.borderLeftBottom->height())));
    intro->addChild(placed(t.borderRightTop, cut(w - t.borderRightTop->width()), 0));
    intro->addChild(placed(t.borderRightBottom, cut(w - t.borderRightBottom->width()), cut(h - t.borderRightBottom->height())));

    // Design pixels to screen pixels, not cut to a whole: at scale 0.5 each end is 2.
    const auto end = static_cast<float>(EDGE_END * scale);
    // Each edge fills the gap between its own two corners, which may differ in size: with a width
    // of 1000 and corners of 100 and 120 the top edge starts at 100 and is 780 long.
    intro->addChild(edge(t.borderTop, SliceDirection::Horizontal, end, cut(t.borderLeftTop->width()), 0,
                         cut(w - t.borderLeftTop->width() - t.borderRightTop->width())));
    intro->addChild(edge(t.borderLeft, SliceDirection::Vertical, end, 0, cut(t.borderLeftTop->height()),
                         cut(h - t.borderLeftTop->height() - t.borderLeftBottom->height())));
    intro->addChild(edge(t.borderBottom, SliceDirection::Horizontal, end, cut(t.borderLeftBottom->width()),
                         cut(h - t.borderBottom->height()), cut(w - t.borderLeftBottom->width() - t.borderRightBottom->width())));
    intro->addChild(edge(t.borderRight, SliceDirection::Vertical, end, cut(w - t.borderRight->width()),
                         cut(t.borderRightTop->height()), cut(h - t.borderRightTop->height() - t.borderRightBottom->height())));

    // Centred, then moved left by a scaled offset: for a width of 1000, a logo of 400 and scale
    // 0.5 that is 300 - 8 = 292, with the top at 122.
    intro->addChild(placed(t.logoRezavovovTindel,
                           cut((w - t.logoRezavovovTindel->width()) / 2 - IntroNativeFactory::LOGO_LEFT_OF_CENTRE * scale),
                           cut(IntroNativeFactory::LOGO_TOP * scale)));
    // Nothing in it changes and nothing in it answers a touch.
    intro->setTouchable(false);
    return intro;
}

// The bar gets the textures already made for the splash, so nothing is packed again.
std::shared_ptr<IntroPreloader> IntroGpuFactory::getPreloader(std::string viewToken) const {
    return std::make_shared<IntroPreloader>(std::move(viewToken), _textures);
}

}  // namespace rez
