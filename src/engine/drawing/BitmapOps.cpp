/*
 * Makes new bitmaps by resampling, cutting or masking a source. Scaling, stretching and the circle
 * crop copy the source to a Cairo surface, draw it into a blank target surface and convert that
 * back; the plain crop and the circle mask work on bitmap pixels directly. Sources without pixels
 * and unusable sizes yield blank results instead of errors, and the operations that choose their
 * own size never go below 1 x 1.
 */
#include "engine/drawing/BitmapOps.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/drawing/CairoPixels.hpp"

namespace rez {

namespace {

/// A drawing-library copy of a bitmap, or a blank one, freed with its owner.
class Surface {
public:
    // The other constructor allocates the surface first, then the pixels are written straight into
    // its memory. Cairo has to be told of such writes with the dirty mark, or it may use stale
    // contents.
    explicit Surface(const Bitmap& bitmap) : Surface(bitmap.width(), bitmap.height()) {
        CairoPixels::fromBitmap(bitmap, cairo_image_surface_get_data(_surface), cairo_image_surface_get_stride(_surface));
        cairo_surface_mark_dirty(_surface);
    }
    // Cairo clears a new image surface, so whatever is not drawn on stays transparent.
    Surface(int width, int height) : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}
    ~Surface() { cairo_surface_destroy(_surface); }
    // Copying is barred because two owners would destroy the same surface.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    cairo_surface_t* get() const { return _surface; }
    Bitmap toBitmap() const {
        // Flushing completes any pending drawing before the memory is read directly.
        cairo_surface_flush(_surface);
        Bitmap bitmap(cairo_image_surface_get_width(_surface), cairo_image_surface_get_height(_surface));
        CairoPixels::toBitmap(cairo_image_surface_get_data(_surface), cairo_image_surface_get_stride(_surface), bitmap);
        return bitmap;
    }

private:
    cairo_surface_t* _surface;
};

// A side of 5 at a factor of 0.5 gives 2, and a side of 3 at 0.1 gives 1 instead of 0.
int scaledSide(int side, float factor) { return std::max(1, static_cast<int>(std::floor(static_cast<double>(side) * factor))); }

/// Draws the source into the target at the factors given, its edge pixels running on.
Bitmap drawScaled(const Bitmap& source, Surface& target, double factorX, double factorY, bool smoothing) {
    Surface from(source);
    cairo_t* cairo = cairo_create(target.get());
    cairo_scale(cairo, factorX, factorY);
    // Set after the scaling, because Cairo fixes a source to the coordinate system in force at
    // this call; set earlier, the picture would keep its original size.
    cairo_set_source_surface(cairo, from.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // The edge pixels run on, so that a smoothed border does not fade into transparency.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    // Given in source units, which the scaling enlarges or shrinks. Where the target side was
    // rounded down, as from 2.5 to 2 pixels, the excess is clipped.
    cairo_rectangle(cairo, 0, 0, source.width(), source.height());
    cairo_fill(cairo);
    cairo_destroy(cairo);
    return target.toBitmap();
}

}  // namespace

Bitmap BitmapOps::scale(const Bitmap& source, float factor, bool smoothing) {
    // A negative factor scales by its size without mirroring; NaN and infinity count as 0, which
    // ends in a blank 1 x 1 bitmap.
    factor = std::isfinite(factor) ? std::abs(factor) : 0.0f;
    Surface target(scaledSide(source.width(), factor), scaledSide(source.height(), factor));
    if (source.empty() || factor == 0) return target.toBitmap();
    return drawScaled(source, target, factor, factor, smoothing);
}

Bitmap BitmapOps::stretch(const Bitmap& source, int width, int height, bool smoothing) {
    Surface target(std::max(1, width), std::max(1, height));
    if (source.empty() || width <= 0 || height <= 0) return target.toBitmap();
    // Each axis has its own factor: 100 x 50 stretched to 200 x 50 uses 2 and 1.
    return drawScaled(source, target, static_cast<double>(width) / source.width(), static_cast<double>(height) / source.height(),
                      smoothing);
}

Bitmap BitmapOps::crop(const Bitmap& source, int x, int y, int width, int height) {
    Bitmap part(std::max(1, width), std::max(1, height));
    // Only the overlap with the picture is copied. For x = -2 and a width of 5 on a picture 10
    // wide, columns 0 to 2 are read and land in columns 2 to 4 of the result.
    const int left = std::clamp(x, 0, source.width()), right = std::clamp(x + width, 0, source.width());
    const int top = std::clamp(y, 0, source.height()), bottom = std::clamp(y + height, 0, source.height());
    // Without a shared column the row length below would be zero or negative. A missing vertical
    // overlap needs no check, as the loop then does not run.
    if (left >= right) return part;
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * 4;
    for (int row = top; row < bottom; ++row) {
        const std::uint8_t* from = source.data() + (static_cast<std::size_t>(row) * source.width() + left) * 4;
        std::uint8_t* to = part.data() + (static_cast<std::size_t>(row - y) * part.width() + (left - x)) * 4;
        std::copy(from, from + rowBytes, to);
    }
    return part;
}

Bitmap BitmapOps::circleCrop(const Bitmap& source) {
    const int side = std::max(1, std::min(source.width(), source.height()));
    Surface target(side, side);
    if (source.empty()) return target.toBitmap();
    Surface from(source);
    cairo_t* cairo = cairo_create(target.get());
    // The offset centres the picture on the square: 100 x 60 gives a side of 60 and a shift of
    // -20, cutting 20 pixels from both left and right.
    cairo_set_source_surface(cairo, from.get(), (side - source.width()) / 2.0, (side - source.height()) / 2.0);
    cairo_arc(cairo, side / 2.0, side / 2.0, side / 2.0, 0, 2 * M_PI);
    cairo_fill(cairo);
    cairo_destroy(cairo);
    return target.toBitmap();
}

Bitmap BitmapOps::circleMask(const Bitmap& source, double centreX, double centreY, double radius) {
    Bitmap masked(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            // A pixel on the rim is covered in part, by how far its centre lies inside: a soft edge one pixel wide that
            // never reaches a pixel whose centre is half a pixel or more outside the circle.
            const double distance = std::hypot(x + 0.5 - centreX, y + 0.5 - centreY);
            // For a radius of 10, a pixel centre at distance 9.5 or less is fully covered, one at
            // 10 by half, and one at 10.5 not at all.
            const double coverage = std::clamp(radius - distance + 0.5, 0.0, 1.0);
            if (coverage <= 0) continue;
            const Bitmap::Pixel p = source.pixel(x, y);
            // Colour is stored multiplied by alpha, as Cairo's format has it, so all four channels
            // shrink together: 200 at half coverage becomes 100. Scaling alpha alone would leave
            // the rim too bright.
            const auto part = [coverage](std::uint8_t channel) {
                return static_cast<std::uint8_t>(std::lround(channel * coverage));
            };
            masked.setPixel(x, y, {part(p.r), part(p.g), part(p.b), part(p.a)});
        }
    }
    return masked;
}

}  // namespace rez
