#pragma once

#include <cstdint>

#include "engine/geom/Geometry.hpp"
#include "engine/render/BlendMode.hpp"

namespace rez {

class GpuTexture;
class Renderer;

/// Which sides of a patch lie on the border of its texture's region.
struct PatchEdges {
    bool left = true, top = true, right = true, bottom = true;
};

/// Adds a quad showing `texels` (in the GPU texture's pixels) over `local` under `m`. A smoothed texture
/// drawn at a scale or place off the pixel grid would blend the pixels beyond a region's border into its
/// edge, which in an atlas belong to another picture: on the sides in `edges` the sampling stays inside.
void addTexturePatch(Renderer& renderer, GpuTexture& gpu, const Matrix& m, const Rect& local, const Rect& texels,
                     PatchEdges edges, std::uint32_t color, BlendMode blend);

}  // namespace rez
