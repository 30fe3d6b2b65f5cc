#pragma once

#include <memory>
#include <optional>

#include "engine/geom/Geometry.hpp"
#include "engine/render/GpuTexture.hpp"

namespace rez {

/// Texture coordinates of a region: left, top, right, bottom, each 0 to 1.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

/// A picture to show: a rectangle of a GPU texture, with a scale from texture pixels to stage pixels
/// and an optional frame that restores space trimmed off when it was packed.
class Texture {
public:
    /// The whole of a GPU texture.
    static std::shared_ptr<Texture> fromGpu(std::shared_ptr<GpuTexture> gpu, float scale = 1.0f);
    /// A region of another texture, in that texture's own units; `frame` places the region inside a larger picture.
    static std::shared_ptr<Texture> region(const std::shared_ptr<Texture>& parent, const Rect& region,
                                           std::optional<Rect> frame = std::nullopt);

    /// Size in stage pixels, frame included.
    float width() const;
    float height() const;
    float scale() const { return _scale; }
    /// The region in the GPU texture's pixels.
    const Rect& pixelRegion() const { return _pixelRegion; }
    /// Where the region lies inside the full picture, in stage pixels; none when untrimmed.
    const std::optional<Rect>& frame() const { return _frame; }
    GpuTexture* gpu() const { return _gpu.get(); }
    const std::shared_ptr<GpuTexture>& sharedGpu() const { return _gpu; }
    /// Texture coordinates of the region: left, top, right, bottom.
    const UvRect& uv() const;

    /// Releases the GPU texture beneath when this texture owns it (one made by `fromGpu`); every
    /// texture cut from it then draws nothing. A region owns nothing: releasing one of an atlas
    /// leaves the atlas whole.
    void release();
    bool ownsGpu() const { return _ownsGpu; }
    bool released() const { return !_gpu || _gpu->released(); }

private:
    std::shared_ptr<GpuTexture> _gpu;
    bool _ownsGpu = false;
    Rect _pixelRegion;
    std::optional<Rect> _frame;
    float _scale = 1.0f;
    // Worked out once for the GPU texture's size: images read it every frame.
    mutable UvRect _uv;
    mutable int _uvWidth = -1;
    mutable int _uvHeight = -1;
};

}  // namespace rez
