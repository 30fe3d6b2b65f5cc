/*
 * Composes the splash from the scaled bitmaps in drawing order: background tiles, frame, logo,
 * then the empty bar or a caption if asked for. Everything is measured from the bitmaps of
 * `IntroAssetsModel`, and each call builds a fresh sprite that shares them. `IntroGpuFactory`
 * repeats this layout with textures, so the two have to change together.
 */
#include "app/models/intro/IntroNativeFactory.hpp"

#include <cmath>

#include "app/models/intro/IntroAssetsModel.hpp"
#include "engine/display/NativeSprite.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez {

namespace {

float cut(double value) { return static_cast<float>(static_cast<int>(value)); }
float width(const std::shared_ptr<const Bitmap>& picture) { return static_cast<float>(picture->width()); }
float height(const std::shared_ptr<const Bitmap>& picture) { return static_cast<float>(picture->height()); }

}  // namespace

std::shared_ptr<NativeSprite> IntroNativeFactory::getIntro(double pWidth, double pHeight, bool pIsPreloaderVisible,
                                                           const std::optional<std::string>& pText, double pSf) {
    // Before `init` the pictures are null and the scale is NaN, and the size helpers above would
    // dereference null.
    const IntroAssetsModel& model = IntroAssetsModel::getInstance();
    const IntroAssetsModel::Pictures& p = model.pictures();
    const double scale = model.scale();
    const auto w = static_cast<float>(pWidth);
    const auto h = static_cast<float>(pHeight);
    auto intro = std::make_shared<NativeSprite>();

    // Rounded up so that no strip stays bare: a width of 1000 with tiles of 150 takes 7 columns,
    // the last from 900 to 1050.
    const auto columns = static_cast<int>(std::ceil(w / width(p.backgroundTile)));
    const auto rows = static_cast<int>(std::ceil(h / height(p.backgroundTile)));
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            intro->addBitmap(p.backgroundTile, static_cast<float>(i) * width(p.backgroundTile),
                             static_cast<float>(j) * height(p.backgroundTile));
        }
    }

    // Bitmap sizes are whole numbers, so for a whole screen size these places need no `cut`.
    intro->addBitmap(p.borderLeftTop, 0, 0);
    intro->addBitmap(p.borderLeftBottom, 0, h - height(p.borderLeftBottom));
    intro->addBitmap(p.borderRightTop, w - width(p.borderRightTop), 0);
    intro->addBitmap(p.borderRightBottom, w - width(p.borderRightBottom), h - height(p.borderRightBottom));
    // Only the length between the corners is stretched; the thickness stays the bitmap's own. The
    // whole picture stretches here, ends included.
    intro->addStretched(p.borderTop, width(p.borderLeftTop), 0, w - width(p.borderLeftTop) - width(p.borderRightTop),
                        height(p.borderTop));
    intro->addStretched(p.borderLeft, 0, height(p.borderLeftTop), width(p.borderLeft),
                        h - height(p.borderLeftTop) - height(p.borderLeftBottom));
    intro->addStretched(p.borderBottom, width(p.borderLeftBottom), h - height(p.borderBottom),
                        w - width(p.borderLeftBottom) - width(p.borderRightBottom), height(p.borderBottom));
    intro->addStretched(p.borderRight, w - width(p.borderRight), height(p.borderRightTop), width(p.borderRight),
                        h - height(p.borderRightTop) - height(p.borderRightBottom));

    intro->addBitmap(p.logoRezavovovTindel, cut((w - width(p.logoRezavovovTindel)) / 2 - LOGO_LEFT_OF_CENTRE * scale),
                     cut(LOGO_TOP * scale), true);

    if (pIsPreloaderVisible) {
        // The fill and its closing end are left out, which makes the bar empty. On a screen 1080
        // high the frame is at row 864 and the glass at 896.
        intro->addBitmap(p.preloaderBackground, cut((w - width(p.preloaderBackground)) / 2), cut(h * BAR_ROW), true);
        intro->addBitmap(p.preloaderGlass, cut((w - width(p.preloaderGlass)) / 2), cut(h * GLASS_ROW), true);
    }
    // Independent of the bar: if both are asked for, the caption is added after the glass, at the
    // same row.
    if (pText && !pText->empty()) {
        const TextsFactory texts(std::nullopt, nullptr);
        const auto title = std::make_shared<const Bitmap>(
            ShapeRasterizer::rasterize(*texts.createNativeTitleGold(*pText, CAPTION_SIZE, static_cast<int>(pSf))));
        intro->addBitmap(title, cut((w - width(title)) / 2), cut(h * GLASS_ROW));
    }
    // Switched on last, once every picture is in place.
    intro->setCacheAsBitmap(true);
    return intro;
}

}  // namespace rez
