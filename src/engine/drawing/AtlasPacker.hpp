#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/drawing/PackedAtlas.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/render/GpuTexture.hpp"

namespace rez {

/// Gathers named pictures and packs them into one atlas texture. Each picture keeps its size; it is
/// set apart from its neighbours by a margin whose inner pixels repeat its edge, so that a region
/// shown smoothed at any scale, or sliced, takes in nothing of its neighbours.
class AtlasPacker {
public:
    struct Options {
        int padding = 2;     // pixels around each picture
        int extrude = 1;     // of which repeat the picture's edge
        int maxSize = 4096;  // the largest side of the atlas
        float scale = 1;     // atlas pixels to the stage pixel
        // The atlas ends where its last picture does instead of at the power of two that was tried: less
        // memory and upload for an atlas drawn at run time, which nothing repeats or shrinks with mipmaps.
        bool trimmed = false;
    };

    AtlasPacker() = default;
    explicit AtlasPacker(Options options) : _options(options) {}

    void add(std::string name, Bitmap bitmap);
    std::size_t size() const { return _pictures.size(); }

    /// The atlas of everything added, as small as it can be in powers of two (or trimmed to its pictures);
    /// none, with a log line, when the pictures do not fit the largest size.
    /// With `remake`, the texture lets its pixels go once they are on the GPU and makes them again with it after a
    /// lost context, for an atlas whose pictures can be drawn again in the same sizes.
    std::optional<PackedAtlas> pack(GpuTexture::Remake remake = nullptr) const;
    /// The atlas's pixels and the placement of each picture in them, in pixels.
    struct Layout {
        Bitmap pixels;
        std::vector<Rect> placements;
    };
    std::optional<Layout> layout() const;

private:
    struct Picture {
        std::string name;
        Bitmap bitmap;
    };
    Options _options;
    std::vector<Picture> _pictures;
};

}  // namespace rez
