/*
 * Turns a shape tree into a premultiplied bitmap with cairo. A measuring pass, coverage(), finds
 * the pixels a tree can touch; a Painter then walks the same tree, going from drawShape to
 * drawBody to drawContent and back to drawShape for each child. Filtered shapes take a detour
 * through a picture of their own, where the filters run on raw pixels before the result is laid
 * onto the target. Both passes must agree on the order of mask, filters and placement, or effects
 * are cut off at the bitmap's edge.
 */
#include "engine/drawing/ShapeRasterizer.hpp"

#include <cairo.h>

#include <cmath>

#include "engine/core/EngineLog.hpp"
#include "engine/display/Texture.hpp"
#include "engine/drawing/CairoPixels.hpp"
#include "engine/drawing/FilterEffects.hpp"
#include "engine/render/GpuTexture.hpp"

namespace rez {

namespace {

// The first two numbers say where the x axis goes, the next two the y axis, so cairo's yx comes
// before its xy. toCairo keeps the same order.
Matrix fromCairo(const cairo_matrix_t& m) {
    return {static_cast<float>(m.xx), static_cast<float>(m.yx), static_cast<float>(m.xy),
            static_cast<float>(m.yy), static_cast<float>(m.x0), static_cast<float>(m.y0)};
}

cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t result;
    cairo_matrix_init(&result, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return result;
}

// Grows to whole pixels on all sides: a box at (1.2, 2.5) of 3 by 3 ends at (4.2, 5.5) and becomes
// (1, 2) of 4 by 4.
Rect roundedOut(const Rect& r) {
    const float l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

std::vector<BitmapFilter> scaledFilters(const std::vector<BitmapFilter>& filters, float scale) {
    std::vector<BitmapFilter> result;
    result.reserve(filters.size());
    for (const BitmapFilter& filter : filters) result.push_back(FilterEffects::scaled(filter, scale));
    return result;
}

// Where a shape paints, in the space that `toSpace` leads to; the filters' lengths are multiplied by `filterScale`.
Rect coverage(const Shape& shape, const Matrix& toSpace, float filterScale, bool withOwnFilters) {
    // Alpha is not looked at, so a wholly transparent child still widens the area although
    // drawShape paints nothing for it.
    Rect result;
    for (const Shape::Item& item : shape.items()) result = result.united(toSpace.transformRect(Shape::itemBounds(item)));
    for (const auto& child : shape.children())
        result = result.united(coverage(*child, child->transform().followedBy(toSpace), filterScale, true));
    // The mask cuts before this shape's own filters widen the area, as drawBody cuts before the
    // filters run: a glow may reach outside the mask.
    if (const auto& mask = shape.mask())
        result = result.intersected(coverage(*mask, mask->transform().followedBy(toSpace), filterScale, true));
    // An empty area is left alone, since widening it would claim pixels for a halo that nothing
    // casts.
    if (withOwnFilters && !shape.filters().empty() && !result.empty())
        result = FilterEffects::affectedRect(scaledFilters(shape.filters(), filterScale), result);
    return result;
}

// The longest way any of the filters reaches out of what it is applied to.
float reachOf(const std::vector<BitmapFilter>& filters) {
    // Measured on a unit square, by how far the result sticks out on its worst side. A glow of
    // blur 8 by 8 and quality 1 has radius 4 and gives (-4, -4) of 9 by 9, so the reach is 4.
    const Rect unit{0, 0, 1, 1};
    const Rect affected = FilterEffects::affectedRect(filters, unit);
    return std::max({-affected.x, -affected.y, affected.right() - 1, affected.bottom() - 1, 0.0f});
}

/// Draws shapes onto one drawing context; every surface it makes shares the device space of the final bitmap.
class Painter {
public:
    // The context is borrowed and must outlive the painter. The scale turns filter lengths into
    // pixels; the extent is the final bitmap's rectangle in device pixels, passed on unchanged to
    // nested painters.
    Painter(cairo_t* cairo, float scale, const Rect& extent) : _cairo(cairo), _scale(scale), _extent(extent) {}

    void drawShape(const Shape& shape, bool placed) {
        // Wholly transparent, as the frame that gives a celebration its margin is: it paints nothing.
        if (shape.alpha() <= 0) return;
        // Paired with the restore at the end, so that this shape's transform does not leak into
        // its siblings. The root is drawn unplaced, because the area asked for is given in the
        // root's own coordinates.
        cairo_save(_cairo);
        if (placed) {
            const cairo_matrix_t m = toCairo(shape.transform());
            cairo_transform(_cairo, &m);
        }
        // This branch comes first because drawFiltered applies the shape's alpha itself, after the
        // filters.
        if (!shape.filters().empty()) {
            drawFiltered(shape);
        } else if (shape.alpha() < 1) {
            // The group fades the shape as one picture. Fading each item instead would let the
            // lower of two overlapping opaque items show through the upper one.
            cairo_push_group(_cairo);
            drawBody(shape);
            cairo_pop_group_to_source(_cairo);
            cairo_paint_with_alpha(_cairo, shape.alpha());
        } else {
            drawBody(shape);
        }
        cairo_restore(_cairo);
    }

    // What the shape paints, cut by its mask, before filters and alpha.
    void drawBody(const Shape& shape) {
        if (!shape.mask()) {
            drawContent(shape);
            return;
        }
        if (drawFillCutToText(shape)) return;
        // Content and mask are drawn into groups of their own, then the content is laid down
        // through the mask's alpha; the mask's colours do not count. The mask goes through
        // drawShape, so its placement, alpha and filters do. Both popped patterns belong to this
        // method and are destroyed here.
        cairo_push_group(_cairo);
        drawContent(shape);
        cairo_pattern_t* content = cairo_pop_group(_cairo);
        cairo_push_group(_cairo);
        drawShape(*shape.mask(), true);
        cairo_pattern_t* mask = cairo_pop_group(_cairo);
        cairo_set_source(_cairo, content);
        cairo_mask(_cairo, mask);
        cairo_pattern_destroy(mask);
        cairo_pattern_destroy(content);
    }

private:
    // A plain rectangle cut to the letters of a text, as every gradient-filled label is, is the letters
    // filled with the rectangle's fill inside the rectangle: the same picture, without drawing the whole
    // area twice and laying one over the other.
    bool drawFillCutToText(const Shape& shape) {
        // Returns true when the shape has been dealt with, even if nothing was painted, and false
        // to send drawBody down the general way. Every test has to pass before anything is drawn,
        // so a false leaves the context untouched.
        const Shape& mask = *shape.mask();
        if (shape.items().size() != 1 || !shape.children().empty()) return false;
        const auto* rect = std::get_if<Shape::RoundRect>(&shape.items().front());
        // Corners are round only if both ellipse sides are positive, the same rule that
        // roundRectPath follows.
        if (!rect || (rect->ellipseWidth > 0 && rect->ellipseHeight > 0)) return false;
        // The mask has to be a bare text: a second item, a child, or a mask, filter or alpha of
        // its own would change the cover that the letters give.
        if (mask.items().size() != 1 || !mask.children().empty() || mask.mask() || !mask.filters().empty() || mask.alpha() < 1)
            return false;
        const auto* text = std::get_if<Shape::Text>(&mask.items().front());
        // The mask counts by its cover alone, so its letters must be solid.
        if (!text || text->fill.kind() != Fill::Kind::Solid || text->fill.stops().front().alpha < 1) return false;
        // A cut between pixels is shaded differently from a rectangle's soft edge: only whole pixels agree.
        if (!onWholePixels(rect->rect)) return false;
        // The gradient spans the rectangle, not the letters, unless the fill brings its own box.
        cairo_pattern_t* pattern = patternOf(rect->fill, rect->fill.box().value_or(rect->rect));
        // No pattern means a radial gradient in a flat box, which paints nothing, so the shape is
        // done.
        if (!pattern) return true;
        cairo_save(_cairo);
        cairo_new_path(_cairo);
        cairo_rectangle(_cairo, rect->rect.x, rect->rect.y, rect->rect.width, rect->rect.height);
        cairo_clip(_cairo);
        // The fill keeps the rectangle's coordinates; the letters are placed as the mask is.
        cairo_set_source(_cairo, pattern);
        // Cairo ties a source to the coordinates in force when it is set. Transforming before
        // cairo_set_source would move the gradient along with the letters.
        const cairo_matrix_t m = toCairo(mask.transform());
        cairo_transform(_cairo, &m);
        text->layout->appendPath(_cairo, text->origin);
        cairo_fill(_cairo);
        cairo_restore(_cairo);
        cairo_pattern_destroy(pattern);
        return true;
    }

    bool onWholePixels(const Rect& r) const {
        cairo_matrix_t m;
        cairo_get_matrix(_cairo, &m);
        // A turned or slanted rectangle is refused outright, a quarter turn included, since only
        // the two scales are used below.
        if (m.xy != 0 || m.yx != 0) return false;
        // The small tolerance absorbs float rounding. At scale 1.5 without an offset, an edge at 2
        // falls on pixel 3 and passes, while an edge at 1 falls on 1.5 and fails.
        const auto whole = [](double value) { return std::abs(value - std::round(value)) < 1e-3; };
        return whole(m.xx * r.x + m.x0) && whole(m.xx * r.right() + m.x0) && whole(m.yy * r.y + m.y0) &&
               whole(m.yy * r.bottom() + m.y0);
    }

    void drawContent(const Shape& shape) {
        for (const Shape::Item& item : shape.items()) drawItem(item);
        for (const auto& child : shape.children()) drawShape(*child, true);
    }

    void drawItem(const Shape::Item& item) {
        // Cairo keeps the path outside its saved state, so a leftover from earlier drawing would
        // be painted with this item.
        cairo_new_path(_cairo);
        if (const auto* rect = std::get_if<Shape::RoundRect>(&item)) {
            roundRectPath(*rect);
            fillPath(rect->fill, rect->rect);
        } else if (const auto* ellipse = std::get_if<Shape::Ellipse>(&item)) {
            ellipsePath(ellipse->rect);
            fillPath(ellipse->fill, ellipse->rect);
        } else if (const auto* line = std::get_if<Shape::Line>(&item)) {
            cairo_move_to(_cairo, line->from.x, line->from.y);
            cairo_line_to(_cairo, line->to.x, line->to.y);
            // The width is measured under the current transform, so a scaled shape gets scaled
            // lines.
            cairo_set_line_width(_cairo, line->stroke.thickness);
            cairo_set_line_cap(_cairo, CAIRO_LINE_CAP_ROUND);
            const Rgb c = line->stroke.color;
            cairo_set_source_rgba(_cairo, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                  std::clamp(line->stroke.alpha, 0.0f, 1.0f));
            cairo_stroke(_cairo);
        } else {
            const auto& text = std::get<Shape::Text>(item);
            text.layout->appendPath(_cairo, text.origin);
            // The gradient spans the layout's box rather than the ink; letters that overhang it
            // take the end colours.
            const Rect box = text.layout->bounds();
            fillPath(text.fill, {box.x + text.origin.x, box.y + text.origin.y, box.width, box.height});
        }
    }

    void roundRectPath(const Shape::RoundRect& item) {
        const Rect& r = item.rect;
        // Radii stop at half the side: an ellipse width of 40 on a rectangle 20 wide gives 10, not
        // 20, so that opposite corners meet without crossing.
        const double rx = std::min(item.ellipseWidth / 2, r.width / 2), ry = std::min(item.ellipseHeight / 2, r.height / 2);
        if (rx <= 0 || ry <= 0) {
            cairo_rectangle(_cairo, r.x, r.y, r.width, r.height);
            return;
        }
        // Each corner is a quarter of a unit circle stretched to the radii. Restoring the
        // transform leaves the path in place, and cairo_arc joins each arc to the one before with
        // a straight line, which makes the sides. With y pointing down the angles run clockwise,
        // from the top of the top right corner round to the top left.
        const auto corner = [&](double cx, double cy, double from) {
            cairo_save(_cairo);
            cairo_translate(_cairo, cx, cy);
            cairo_scale(_cairo, rx, ry);
            cairo_arc(_cairo, 0, 0, 1, from, from + M_PI / 2);
            cairo_restore(_cairo);
        };
        corner(r.right() - rx, r.y + ry, -M_PI / 2);
        corner(r.right() - rx, r.bottom() - ry, 0);
        corner(r.x + rx, r.bottom() - ry, M_PI / 2);
        corner(r.x + rx, r.y + ry, M_PI);
        cairo_close_path(_cairo);
    }

    void ellipsePath(const Rect& r) {
        // Scaling by zero would put the context into an error state and stop all later drawing.
        // The path stays empty instead, and the fill paints nothing.
        if (r.width <= 0 || r.height <= 0) return;
        cairo_save(_cairo);
        cairo_translate(_cairo, r.x + r.width / 2, r.y + r.height / 2);
        cairo_scale(_cairo, r.width / 2, r.height / 2);
        cairo_arc(_cairo, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(_cairo);
    }

    void fillPath(const Fill& fill, const Rect& itemBox) {
        cairo_pattern_t* pattern = patternOf(fill, fill.box().value_or(itemBox));
        if (pattern) {
            cairo_set_source(_cairo, pattern);
            cairo_fill(_cairo);
            cairo_pattern_destroy(pattern);
        }
        // Needed when there was no pattern: cairo_fill, which empties the path, was then skipped.
        cairo_new_path(_cairo);
    }

    // The caller owns the pattern and must destroy it. Null comes back only for a radial gradient
    // in a box without width or height.
    static cairo_pattern_t* patternOf(const Fill& fill, const Rect& box) {
        const auto& stops = fill.stops();
        const auto channel = [](Rgb color, int shift) { return ((color >> shift) & 0xFF) / 255.0; };
        if (fill.kind() == Fill::Kind::Solid) {
            const GradientStop& stop = stops.front();
            return cairo_pattern_create_rgba(channel(stop.color, 16), channel(stop.color, 8), channel(stop.color, 0), stop.alpha);
        }
        const double radians = degToRad(fill.angle());
        const double cx = box.x + box.width / 2.0, cy = box.y + box.height / 2.0;
        cairo_pattern_t* pattern = nullptr;
        if (fill.kind() == Fill::Kind::Linear) {
            const double dx = std::cos(radians), dy = std::sin(radians);
            // Half the box's extent along the gradient's direction, so that the end stops fall on
            // its outermost corners or sides. A box of 100 by 50 gives 50 at 0 degrees, 25 at 90
            // and about 53 at 45.
            const double half = (std::abs(box.width * dx) + std::abs(box.height * dy)) / 2;
            pattern = cairo_pattern_create_linear(cx - dx * half, cy - dy * half, cx + dx * half, cy + dy * half);
        } else {
            if (box.width <= 0 || box.height <= 0) return nullptr;
            // A unit circle stands for the ellipse. The matrix is built from circle to box, then
            // inverted, because cairo wants the way from the drawing to the pattern. In an
            // unturned box of 100 by 50, the point 50 right of the centre comes out at (1, 0), the
            // last stop. The check for a flat box keeps the matrix invertible.
            pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_matrix_t m;
            cairo_matrix_init_translate(&m, cx, cy);
            cairo_matrix_rotate(&m, radians);
            cairo_matrix_scale(&m, box.width / 2.0, box.height / 2.0);
            cairo_matrix_invert(&m);
            cairo_pattern_set_matrix(pattern, &m);
        }
        for (const GradientStop& stop : stops)
            cairo_pattern_add_color_stop_rgba(pattern, stop.ratio / 255.0, channel(stop.color, 16), channel(stop.color, 8),
                                              channel(stop.color, 0), stop.alpha);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        return pattern;
    }

    // Draws the shape alone into a picture of the area its filters reach, runs the filters over it
    // and lays the result down.
    void drawFiltered(const Shape& shape) {
        cairo_matrix_t ctm;
        cairo_get_matrix(_cairo, &ctm);
        const std::vector<BitmapFilter> filters = scaledFilters(shape.filters(), _scale);
        // Measured without this shape's own filters, in device pixels, since the transform already
        // contains the scale; the filters' reach is added below.
        const Rect content = coverage(shape, fromCairo(ctm), _scale, false);
        if (content.empty()) return;
        const float reach = reachOf(filters);
        // Paint just outside the final bitmap can still cast a halo into it, so the limit is
        // widened by the reach: for a bitmap 200 wide and a reach of 6, from -6 to 206. Anything
        // farther out cannot show and is not drawn.
        const Rect reachable{_extent.x - reach, _extent.y - reach, _extent.width + 2 * reach, _extent.height + 2 * reach};
        // Whole pixels keep this picture on the target's pixel grid, so that it is laid down
        // without resampling and the test in onWholePixels holds inside it too.
        const Rect work = roundedOut(FilterEffects::affectedRect(filters, content).intersected(reachable));
        if (work.empty()) return;

        const int width = static_cast<int>(work.width), height = static_cast<int>(work.height);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // An area beyond what a picture can hold gives a surface without pixels: the shape is left out.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            EngineLog::warn("ShapeRasterizer", "a filtered shape of {} x {} pixels is too large to draw", width, height);
            cairo_surface_destroy(surface);
            return;
        }
        // Makes device point (work.x, work.y) the picture's first pixel. The same transform and
        // extent then serve here and in filtered shapes nested deeper.
        cairo_surface_set_device_offset(surface, -work.x, -work.y);
        cairo_t* cairo = cairo_create(surface);
        cairo_set_matrix(cairo, &ctm);
        // Calls drawBody, not drawShape: the latter would apply the placement twice and come back
        // here for the filters without end.
        Painter(cairo, _scale, _extent).drawBody(shape);
        cairo_destroy(cairo);
        // Cairo must finish pending drawing before the pixels are read directly, and be told by
        // cairo_surface_mark_dirty once they have been changed.
        cairo_surface_flush(surface);

        Bitmap pixels(width, height);
        std::uint8_t* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        CairoPixels::toBitmap(data, stride, pixels);
        FilterEffects::apply(filters, pixels);
        CairoPixels::fromBitmap(pixels, data, stride);
        cairo_surface_mark_dirty(surface);
        // The position is given to cairo_set_source_surface below; an offset left in place would
        // shift the picture a second time.
        cairo_surface_set_device_offset(surface, 0, 0);

        cairo_save(_cairo);
        // The pixels are already scaled and placed, so the shape's transform must not act on them
        // again.
        cairo_identity_matrix(_cairo);
        cairo_set_source_surface(_cairo, surface, work.x, work.y);
        // Alpha comes after the filters, so the halo fades together with the shape.
        cairo_paint_with_alpha(_cairo, shape.alpha());
        cairo_restore(_cairo);
        cairo_surface_destroy(surface);
    }

    cairo_t* _cairo;
    float _scale;
    Rect _extent;
};

}  // namespace

// In the shape's own coordinates, with its position, scale and rotation ignored and filters
// measured at scale 1.
Rect ShapeRasterizer::visibleArea(const Shape& shape) { return coverage(shape, Matrix::identity(), 1, true); }

Bitmap ShapeRasterizer::rasterize(const Shape& shape, const Rect& area, float scale) {
    // Written this way round so that a NaN falls back to 1 as well as zero and negative scales.
    if (!(scale > 0)) scale = 1;
    // A part of a pixel gets a whole one: 10.2 units at scale 2 make 20.4, so 21 pixels. An empty
    // area still gives one pixel.
    const int width = std::max(1, static_cast<int>(std::ceil(area.width * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(area.height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        EngineLog::warn("ShapeRasterizer", "a picture of {} x {} pixels is too large to draw", width, height);
        cairo_surface_destroy(surface);
        return Bitmap(width, height);
    }
    cairo_t* cairo = cairo_create(surface);
    // The later call acts on points first: with the area starting at x 10 and scale 2, a point at
    // 15 moves to 5 and then lands on pixel 10.
    cairo_scale(cairo, scale, scale);
    cairo_translate(cairo, -area.x, -area.y);
    Painter(cairo, scale, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}).drawShape(shape, false);
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
    Bitmap bitmap(width, height);
    CairoPixels::toBitmap(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), bitmap);
    cairo_surface_destroy(surface);
    return bitmap;
}

Bitmap ShapeRasterizer::rasterize(const Shape& shape, float scale) {
    if (!(scale > 0)) scale = 1;
    // Measured at the scale itself: a blur's reach is a whole number of pixels at each scale.
    const Rect pixels = roundedOut(coverage(shape, Matrix{scale, 0, 0, scale, 0, 0}, scale, true));
    // Divided back into the shape's units, as the other overload multiplies by the scale again.
    return rasterize(shape, {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale}, scale);
}

std::shared_ptr<Texture> ShapeRasterizer::toTexture(std::shared_ptr<const Bitmap> bitmap, float scale, bool smoothing) {
    return Texture::fromGpu(GpuTexture::fromBitmap(std::move(bitmap), smoothing), scale);
}

}  // namespace rez
