#include "engine/drawing/FilterEffects.hpp"

#include <cmath>
#include <vector>

namespace rez {

namespace {

constexpr int MAX_QUALITY = 3;

int passes(int quality) { return std::clamp(quality, 1, MAX_QUALITY); }

// A blur of b pixels is a box of odd width around each pixel, about b wide.
int blurRadius(float blur) { return blur >= 2 ? static_cast<int>(blur / 2) : 0; }

Point offsetOf(const DropShadowFilter& shadow) {
    const float radians = degToRad(shadow.angle);
    // Snapped to a fine grid: a shadow cast straight down must not stray by a rounding error sideways.
    const auto snap = [](float value) { return std::round(value * 1024) / 1024; };
    return {snap(std::cos(radians) * shadow.distance), snap(std::sin(radians) * shadow.distance)};
}

Rect inflated(const Rect& r, float dx, float dy) { return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy}; }

/// One channel of coverage, 0 to 1, with a value that stands for everything outside it.
struct Plane {
    int width = 0;
    int height = 0;
    float outside = 0;
    std::vector<float> values;

    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return outside;
        return values[static_cast<std::size_t>(y) * width + x];
    }
    /// Bilinear, so that shadows may be cast by fractions of a pixel.
    float sample(float x, float y) const {
        const float fx = std::floor(x), fy = std::floor(y);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const float tx = x - fx, ty = y - fy;
        const float top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
        const float bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
        return top * (1 - ty) + bottom * ty;
    }
};

Plane alphaPlane(const Bitmap& bitmap, bool inverted) {
    Plane plane{bitmap.width(), bitmap.height(), inverted ? 1.0f : 0.0f, {}};
    plane.values.resize(static_cast<std::size_t>(plane.width) * plane.height);
    const std::uint8_t* p = bitmap.data();
    for (std::size_t i = 0; i < plane.values.size(); ++i) {
        const float a = p[i * 4 + 3] / 255.0f;
        plane.values[i] = inverted ? 1 - a : a;
    }
    return plane;
}

// A running box sum along one line of `count` values spaced `step` apart; values beyond the
// ends count as `outside`.
void boxLine(float* line, int count, std::ptrdiff_t step, int radius, float outside, std::vector<float>& scratch) {
    scratch.resize(count);
    for (int i = 0; i < count; ++i) scratch[i] = line[i * step];
    const auto value = [&](int i) { return i < 0 || i >= count ? outside : scratch[i]; };
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += value(i);
    for (int i = 0; i < count; ++i) {
        line[i * step] = sum * scale;
        sum += value(i + radius + 1) - value(i - radius);
    }
}

// The same box sum down every column at once, row by row, so that memory is read in order. Rows are
// summed in place; the ring keeps the original values of the rows that still have to leave the sum.
void boxColumns(Plane& plane, int radius, std::vector<float>& ring, std::vector<float>& sums) {
    const int width = plane.width, height = plane.height;
    const int kept = radius + 1;
    ring.resize(static_cast<std::size_t>(kept + 1) * width);
    // The ring's last row stands for every row beyond the ends.
    float* outsideRow = ring.data() + static_cast<std::size_t>(kept) * width;
    std::fill(outsideRow, outsideRow + width, plane.outside);
    const auto rowOf = [&](int y) { return plane.values.data() + static_cast<std::size_t>(y) * width; };
    const auto ringRow = [&](int y) { return ring.data() + static_cast<std::size_t>(y % kept) * width; };
    sums.assign(static_cast<std::size_t>(width), 0.0f);
    for (int y = -radius; y <= radius; ++y) {
        const float* values = y < 0 || y >= height ? outsideRow : rowOf(y);
        for (int x = 0; x < width; ++x) sums[x] += values[x];
    }
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < height; ++y) {
        float* out = rowOf(y);
        std::copy(out, out + width, ringRow(y));
        const float* entering = y + radius + 1 < height ? rowOf(y + radius + 1) : outsideRow;
        const float* leaving = y - radius >= 0 ? ringRow(y - radius) : outsideRow;
        for (int x = 0; x < width; ++x) {
            out[x] = sums[x] * scale;
            sums[x] += entering[x] - leaving[x];
        }
    }
}

void blur(Plane& plane, float blurX, float blurY, int quality) {
    const int rx = blurRadius(blurX), ry = blurRadius(blurY);
    std::vector<float> scratch, sums;
    for (int pass = 0; pass < passes(quality); ++pass) {
        if (rx > 0)
            for (int y = 0; y < plane.height; ++y)
                boxLine(plane.values.data() + static_cast<std::size_t>(y) * plane.width, plane.width, 1, rx, plane.outside,
                        scratch);
        if (ry > 0) boxColumns(plane, ry, scratch, sums);
    }
}

struct Tint {
    float r, g, b, alpha, strength;
};

Tint tintOf(Rgb color, float alpha, float strength) {
    return {static_cast<float>((color >> 16) & 0xFF), static_cast<float>((color >> 8) & 0xFF), static_cast<float>(color & 0xFF),
            std::clamp(alpha, 0.0f, 1.0f), std::max(0.0f, strength)};
}

std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

// The four channels of a pixel side by side, so that one instruction does them all where the machine can.
using Channels = float __attribute__((vector_size(16)));
using WholeChannels = std::int32_t __attribute__((vector_size(16)));

// Lays `count` pixels of the tint under the drawing, each by its own cover.
void blendUnder(std::uint8_t* p, const float* cover, int count, const Tint& tint) {
    const Channels colour{tint.r, tint.g, tint.b, 255};
    const Channels lowest{0, 0, 0, 0}, highest{255, 255, 255, 255};
    for (int i = 0; i < count; ++i, p += 4) {
        // Most pixels lie beyond the halo or under solid paint, which hides it.
        if (cover[i] <= 0 || p[3] == 255) continue;
        const float a = std::min(1.0f, cover[i] * tint.strength) * tint.alpha;
        if (a <= 0) continue;
        const float keep = 1 - p[3] / 255.0f;
        const Channels below{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                             static_cast<float>(p[3])};
        Channels mixed = below + colour * a * keep + 0.5f;
        mixed = mixed < lowest ? lowest : mixed;
        mixed = mixed > highest ? highest : mixed;
        const WholeChannels bytes = __builtin_convertvector(mixed, WholeChannels);
        for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(bytes[c]);
    }
}

// Puts a halo of the tint under the drawing: where the drawing is opaque the halo is hidden.
void composeUnder(Bitmap& bitmap, const Plane& halo, Point offset, const Tint& tint) {
    std::uint8_t* p = bitmap.data();
    const int width = bitmap.width(), height = bitmap.height();
    std::vector<float> cover(static_cast<std::size_t>(width));
    if (offset.x != std::floor(offset.x) || offset.y != std::floor(offset.y)) {
        for (int y = 0; y < height; ++y, p += 4 * width) {
            for (int x = 0; x < width; ++x) cover[x] = halo.sample(x - offset.x, y - offset.y);
            blendUnder(p, cover.data(), width, tint);
        }
        return;
    }
    // Whole pixels, as nearly every shadow is: each pixel takes one value of the halo, read along its row.
    const int dx = static_cast<int>(offset.x), dy = static_cast<int>(offset.y);
    const int from = std::clamp(dx, 0, width), to = std::clamp(halo.width + dx, from, width);
    for (int y = 0; y < height; ++y, p += 4 * width) {
        const int sy = y - dy;
        if (sy < 0 || sy >= halo.height) {
            std::fill(cover.begin(), cover.end(), halo.outside);
        } else {
            const float* row = halo.values.data() + static_cast<std::size_t>(sy) * halo.width;
            std::fill(cover.begin(), cover.begin() + from, halo.outside);
            std::copy(row + (from - dx), row + (to - dx), cover.begin() + from);
            std::fill(cover.begin() + to, cover.end(), halo.outside);
        }
        blendUnder(p, cover.data(), width, tint);
    }
}

// Paints the tint over the drawing, only where the drawing is, by how much the outside reaches in.
void composeInside(Bitmap& bitmap, const Plane& outsideCover, Point offset, const Tint& tint) {
    std::uint8_t* p = bitmap.data();
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x, p += 4) {
            if (p[3] == 0) continue;
            const float a = std::min(1.0f, outsideCover.sample(x - offset.x, y - offset.y) * tint.strength) * tint.alpha;
            if (a <= 0) continue;
            const float inside = p[3] / 255.0f;
            p[0] = toByte(tint.r * a * inside + p[0] * (1 - a));
            p[1] = toByte(tint.g * a * inside + p[1] * (1 - a));
            p[2] = toByte(tint.b * a * inside + p[2] * (1 - a));
        }
    }
}

void applyGlow(const GlowFilter& glow, Bitmap& bitmap) {
    Plane plane = alphaPlane(bitmap, false);
    blur(plane, glow.blurX, glow.blurY, glow.quality);
    composeUnder(bitmap, plane, {}, tintOf(glow.color, glow.alpha, glow.strength));
}

void applyShadow(const DropShadowFilter& shadow, Bitmap& bitmap) {
    Plane plane = alphaPlane(bitmap, shadow.inner);
    blur(plane, shadow.blurX, shadow.blurY, shadow.quality);
    const Tint tint = tintOf(shadow.color, shadow.alpha, shadow.strength);
    if (shadow.inner)
        composeInside(bitmap, plane, offsetOf(shadow), tint);
    else
        composeUnder(bitmap, plane, offsetOf(shadow), tint);
}

}  // namespace

Rect FilterEffects::affectedRect(const BitmapFilter& filter, const Rect& source) {
    if (const auto* glow = std::get_if<GlowFilter>(&filter)) {
        const int q = passes(glow->quality);
        return inflated(source, static_cast<float>(blurRadius(glow->blurX) * q), static_cast<float>(blurRadius(glow->blurY) * q));
    }
    const auto& shadow = std::get<DropShadowFilter>(filter);
    if (shadow.inner) return source;
    const int q = passes(shadow.quality);
    const Point offset = offsetOf(shadow);
    Rect cast =
        inflated(source, static_cast<float>(blurRadius(shadow.blurX) * q), static_cast<float>(blurRadius(shadow.blurY) * q));
    cast.x += offset.x;
    cast.y += offset.y;
    // Whole pixels, as the shadow is sampled between them.
    const float l = std::floor(cast.x), t = std::floor(cast.y);
    cast = {l, t, std::ceil(cast.right()) - l, std::ceil(cast.bottom()) - t};
    return source.united(cast);
}

Rect FilterEffects::affectedRect(std::span<const BitmapFilter> filters, const Rect& source) {
    Rect rect = source;
    for (const BitmapFilter& filter : filters) rect = affectedRect(filter, rect);
    return rect;
}

void FilterEffects::apply(const BitmapFilter& filter, Bitmap& bitmap) {
    if (bitmap.empty()) return;
    if (const auto* glow = std::get_if<GlowFilter>(&filter))
        applyGlow(*glow, bitmap);
    else
        applyShadow(std::get<DropShadowFilter>(filter), bitmap);
}

void FilterEffects::apply(std::span<const BitmapFilter> filters, Bitmap& bitmap) {
    for (const BitmapFilter& filter : filters) apply(filter, bitmap);
}

BitmapFilter FilterEffects::scaled(const BitmapFilter& filter, float factor) {
    if (const auto* glow = std::get_if<GlowFilter>(&filter)) {
        GlowFilter result = *glow;
        result.blurX *= factor;
        result.blurY *= factor;
        return result;
    }
    DropShadowFilter result = std::get<DropShadowFilter>(filter);
    result.distance *= factor;
    result.blurX *= factor;
    result.blurY *= factor;
    return result;
}

}  // namespace rez
