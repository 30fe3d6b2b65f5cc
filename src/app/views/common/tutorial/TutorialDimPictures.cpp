/*
 * Draws the dim and mask bitmaps for the tutorial table by rasterizing vector shapes at the size
 * asked for. The shapes are filled with one opaque colour; cardBoxDim reads back only their alpha
 * and combines it pixel by pixel, while glowMask returns its raster as it is.
 */
#include "app/views/common/tutorial/TutorialDimPictures.hpp"

#include <cstdint>

#include "engine/drawing/Shape.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"

namespace rez {

namespace {

constexpr Rgb OPAQUE = 0xFFFFFF;

Bitmap drawn(const Shape& shape, int width, int height) {
    return ShapeRasterizer::rasterize(shape, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace

Bitmap TutorialDimPictures::cardBoxDim(int width, int height, float corner, const std::vector<Cover>& covers, float coverSide,
                                       float coverCorner) {
    Shape card;
    card.drawRoundRect(Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, Fill::solid(OPAQUE), corner);
    Shape over;
    // With no covers this shape stays empty, and just the rounded corners end up dark.
    for (const Cover& cover : covers)
        over.drawRoundRect(Rect{cover.x, cover.y, coverSide, coverSide}, Fill::solid(OPAQUE), coverCorner);
    const Bitmap cardPixels = drawn(card, width, height);
    const Bitmap coverPixels = drawn(over, width, height);

    // Dark where the card's shape is not, then the covers laid over that; all black, so only the alpha varies.
    Bitmap dim(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int outside = 255 - cardPixels.pixel(x, y).a;
            const int cover = coverPixels.pixel(x, y).a;
            // The sum cannot pass 255, as the cover only takes a share of what is still clear:
            // outside 100 and cover 128 give 100 + (19840 + 127) / 255 = 178. The 127 rounds to
            // the nearest value.
            const int alpha = outside + (cover * (255 - outside) + 127) / 255;
            dim.setPixel(x, y, {0, 0, 0, static_cast<std::uint8_t>(alpha)});
        }
    }
    return dim;
}

Bitmap TutorialDimPictures::glowMask(int width, int height, int topBand, int leftBand, const Rect& card, float corner) {
    Shape mask;
    mask.drawRect(Rect{0, 0, static_cast<float>(width), static_cast<float>(topBand)}, Fill::solid(OPAQUE));
    mask.drawRoundRect(card, Fill::solid(OPAQUE), corner);
    mask.drawRect(Rect{0, 0, static_cast<float>(leftBand), static_cast<float>(height)}, Fill::solid(OPAQUE));
    return drawn(mask, width, height);
}

}  // namespace rez
