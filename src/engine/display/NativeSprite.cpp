/*
 * Composes a list of bitmaps into one on the CPU with cairo. Adding a picture only records it and
 * drops the cached result; draw does the work, painting each child in order on a temporary surface
 * and copying the pixels into a new Bitmap. When caching is on, that Bitmap is kept and handed out
 * again for as long as the requested size stays the same.
 */
#include "engine/display/NativeSprite.hpp"

#include <cairo.h>

#include <algorithm>

#include "engine/core/EngineLog.hpp"
#include "engine/drawing/CairoPixels.hpp"

namespace rez {

namespace {

/// A drawing-library surface that frees itself.
class Surface {
public:
    Surface(int width, int height) : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}
    explicit Surface(const Bitmap& bitmap) : Surface(bitmap.width(), bitmap.height()) {
        // A surface that could not be made has no pixel memory to copy into.
        if (!made()) return;
        CairoPixels::fromBitmap(bitmap, cairo_image_surface_get_data(_surface), cairo_image_surface_get_stride(_surface));
        // Cairo must be told that its pixels were written directly, or it may go on using what it
        // held before.
        cairo_surface_mark_dirty(_surface);
    }
    ~Surface() { cairo_surface_destroy(_surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    cairo_surface_t* get() const { return _surface; }
    /// False for a size the drawing library refuses (a side beyond its limit): the surface then has no pixels.
    bool made() const { return cairo_surface_status(_surface) == CAIRO_STATUS_SUCCESS; }

private:
    cairo_surface_t* _surface;
};

void paint(cairo_t* cairo, const NativeSprite::Child& child) {
    // Also keeps the divisions below from meeting a bitmap side of zero.
    if (!child.bitmap || child.bitmap->empty() || child.width <= 0 || child.height <= 0) return;
    const Surface from(*child.bitmap);
    if (!from.made()) {
        EngineLog::error("NativeSprite", "a picture of {} x {} cannot be drawn; it is left out", child.bitmap->width(),
                         child.bitmap->height());
        return;
    }
    cairo_save(cairo);
    cairo_translate(cairo, child.x, child.y);
    // From here on, units are bitmap pixels: a bitmap 100 wide drawn at 250 gets a scale of 2.5,
    // and the 100 wide rectangle below fills 250.
    cairo_scale(cairo, child.width / child.bitmap->width(), child.height / child.bitmap->height());
    // Has to follow the translate and scale, since cairo fixes a source to the transformation in
    // force when it is set. The filter and extend mode belong to this source, so they come after
    // it.
    cairo_set_source_surface(cairo, from.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo), child.smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // A stretched picture keeps its edge pixels at its edges rather than fading them into what lies outside.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_rectangle(cairo, 0, 0, child.bitmap->width(), child.bitmap->height());
    cairo_fill(cairo);
    cairo_restore(cairo);
}

}  // namespace

void NativeSprite::addBitmap(std::shared_ptr<const Bitmap> bitmap, float x, float y, bool smoothing) {
    // Read before the pointer is moved on. A null bitmap gets size 0 and is kept in the list, but
    // paint skips it.
    const float width = bitmap ? static_cast<float>(bitmap->width()) : 0;
    const float height = bitmap ? static_cast<float>(bitmap->height()) : 0;
    addStretched(std::move(bitmap), x, y, width, height, smoothing);
}

void NativeSprite::addStretched(std::shared_ptr<const Bitmap> bitmap, float x, float y, float width, float height,
                                bool smoothing) {
    _children.push_back(Child{std::move(bitmap), x, y, width, height, smoothing});
    _cached.reset();
}

void NativeSprite::setCacheAsBitmap(bool value) {
    _cacheAsBitmap = value;
    if (!value) _cached.reset();
}

std::shared_ptr<const Bitmap> NativeSprite::draw(int width, int height) const {
    width = std::max(1, width);
    height = std::max(1, height);
    // One size is held at a time; with caching on, drawing at another size replaces it.
    if (_cached && _cached->width() == width && _cached->height() == height) return _cached;
    Surface target(width, height);
    if (!target.made()) {
        EngineLog::error("NativeSprite", "a picture of {} x {} cannot be drawn", width, height);
        // The caller still gets a bitmap of the requested size, never null, and it is not cached.
        return std::make_shared<Bitmap>(width, height);
    }
    cairo_t* cairo = cairo_create(target.get());
    for (const Child& child : _children) paint(cairo, child);
    cairo_destroy(cairo);
    // Finishes pending drawing, which cairo requires before the pixels are read directly.
    cairo_surface_flush(target.get());
    auto picture = std::make_shared<Bitmap>(width, height);
    CairoPixels::toBitmap(cairo_image_surface_get_data(target.get()), cairo_image_surface_get_stride(target.get()), *picture);
    if (_cacheAsBitmap) _cached = picture;
    return picture;
}

}  // namespace rez
