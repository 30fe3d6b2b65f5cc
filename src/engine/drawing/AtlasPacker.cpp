/*
 * Places the added pictures in one bitmap and turns it into a texture with a named region for
 * each. layout() tries growing sizes until stb_rect_pack fits everything, then copies the pixels
 * with their margins; pack() uploads that result and converts the placements from pixels to stage
 * units. Pictures keep the order in which they were added, which is what links a placement to its
 * name.
 */
#include "engine/drawing/AtlasPacker.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#pragma GCC diagnostic pop

#include <cstring>

#include "engine/core/EngineLog.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"

namespace rez {

namespace {

// Copies a picture into the atlas and repeats its outermost rows and columns `extrude` times around it.
void blit(const Bitmap& picture, Bitmap& atlas, int left, int top, int extrude) {
    // The picture must not be empty, as the clamp below needs h - 1 to be at least 0, and the
    // atlas must have `extrude` pixels of room on every side.
    const int w = picture.width(), h = picture.height();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = -extrude; y < h + extrude; ++y) {
        // Rows above the picture read its first row and rows below read its last. As the sideways
        // copies run for these rows too, the corners are filled as well.
        const int sy = std::clamp(y, 0, h - 1);
        const std::uint8_t* from = picture.data() + static_cast<std::size_t>(sy) * rowBytes;
        std::uint8_t* to = atlas.data() + (static_cast<std::size_t>(top + y) * atlas.width() + left) * 4;
        std::memcpy(to, from, rowBytes);
        for (int x = 1; x <= extrude; ++x) {
            // The first pixel is repeated leftwards and the last one rightwards, at increasing
            // distance.
            std::memcpy(to - 4 * x, from, 4);
            std::memcpy(to + rowBytes + 4 * (x - 1), from + rowBytes - 4, 4);
        }
    }
}

}  // namespace

void AtlasPacker::add(std::string name, Bitmap bitmap) { _pictures.push_back({std::move(name), std::move(bitmap)}); }

std::optional<AtlasPacker::Layout> AtlasPacker::layout() const {
    const int padding = std::max(0, _options.padding);
    // Repeated edges may not reach past the margin, or they would overwrite a neighbour or run
    // outside the atlas.
    const int extrude = std::clamp(_options.extrude, 0, padding);
    std::vector<stbrp_rect> rects(_pictures.size());
    // Summed in 64 bits, as the areas of many large pictures can exceed an int.
    long long area = 0;
    int widest = 1, tallest = 1;
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        // The id leads from a packed rectangle back to its picture.
        rects[i].id = static_cast<int>(i);
        // The margin counts on both sides: a picture 30 wide with a padding of 2 takes 34. An
        // empty picture is given one pixel so that it still gets a place.
        rects[i].w = std::max(1, _pictures[i].bitmap.width()) + 2 * padding;
        rects[i].h = std::max(1, _pictures[i].bitmap.height()) + 2 * padding;
        area += static_cast<long long>(rects[i].w) * rects[i].h;
        widest = std::max(widest, rects[i].w);
        tallest = std::max(tallest, rects[i].h);
    }
    // Grows the smaller side in turn, from the least that could hold everything.
    int width = 1, height = 1;
    while (width < widest) width *= 2;
    while (height < tallest) height *= 2;
    while (static_cast<long long>(width) * height < area) (width <= height ? width : height) *= 2;
    std::vector<stbrp_node> nodes;
    // Each failed attempt doubles the shorter side, or the width when they are equal: 64 x 64 is
    // followed by 128 x 64, then 128 x 128.
    while (width <= _options.maxSize && height <= _options.maxSize) {
        // With one node per pixel of width, stb_rect_pack need not round widths up to save nodes.
        nodes.resize(static_cast<std::size_t>(width));
        stbrp_context context;
        stbrp_init_target(&context, width, height, nodes.data(), width);
        if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1) {
            int usedWidth = width, usedHeight = height;
            if (_options.trimmed) {
                // Starting from 1 keeps the bitmap at least one pixel each way when there are no
                // pictures. The rectangles include their margins, so trimming leaves the last ones
                // intact.
                usedWidth = usedHeight = 1;
                for (const stbrp_rect& rect : rects) {
                    usedWidth = std::max(usedWidth, rect.x + rect.w);
                    usedHeight = std::max(usedHeight, rect.y + rect.h);
                }
            }
            Layout result{Bitmap(usedWidth, usedHeight), std::vector<Rect>(_pictures.size())};
            for (const stbrp_rect& rect : rects) {
                const Bitmap& picture = _pictures[static_cast<std::size_t>(rect.id)].bitmap;
                const int left = rect.x + padding, top = rect.y + padding;
                if (!picture.empty()) blit(picture, result.pixels, left, top, extrude);
                // The placement leaves out the margin and has the picture's real size, which is
                // zero for an empty one.
                result.placements[static_cast<std::size_t>(rect.id)] = {static_cast<float>(left), static_cast<float>(top),
                                                                        static_cast<float>(picture.width()),
                                                                        static_cast<float>(picture.height())};
            }
            return result;
        }
        (width <= height ? width : height) *= 2;
    }
    EngineLog::error("AtlasPacker", "{} pictures do not fit an atlas of {} pixels", _pictures.size(), _options.maxSize);
    return std::nullopt;
}

std::optional<PackedAtlas> AtlasPacker::pack(GpuTexture::Remake remake) const {
    auto packed = layout();
    if (!packed) return std::nullopt;
    const float scale = _options.scale > 0 ? _options.scale : 1;
    auto pixels = std::make_shared<Bitmap>(std::move(packed->pixels));
    auto texture = remake ? Texture::fromGpu(GpuTexture::remakeable(std::move(pixels), std::move(remake)), scale)
                          : ShapeRasterizer::toTexture(std::move(pixels), scale);
    std::vector<PackedAtlas::Entry> entries;
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        const Rect& p = packed->placements[i];
        // At a scale of 2, a picture 100 pixels wide gets a region 50 wide. Texture::region
        // multiplies by the scale again, so it arrives back at the same pixels.
        const Rect region{p.x / scale, p.y / scale, p.width / scale, p.height / scale};
        entries.push_back({_pictures[i].name, region, Texture::region(texture, region)});
    }
    // The atlas texture is moved only now, after every region has been cut from it.
    return PackedAtlas(std::move(texture), std::move(entries));
}

}  // namespace rez
