/*
 * Packs the scaled splash pictures into one atlas and hands out its regions as textures, or makes
 * a texture for each picture when packing gives no atlas.
 */
#include "app/models/intro/IntroGpuAssetsModel.hpp"

#include <string>
#include <vector>

#include "app/models/intro/IntroAssetsModel.hpp"
#include "engine/drawing/AtlasPacker.hpp"
#include "engine/drawing/PackedAtlas.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"

namespace rez {

IntroGpuAssetsModel::IntroGpuAssetsModel(const IntroAssetsModel& model) : _scale(model.scale()) {
    AtlasPacker::Options options;
    options.trimmed = true;
    AtlasPacker packer(options);
    // Filled in `forEach` order, which the second pass repeats, so `next` pairs each name with its
    // own picture: index 8 is `backgroundTile` in both.
    std::vector<std::shared_ptr<const Bitmap>> pictures;
    model.pictures().forEach([&](std::string_view name, const std::shared_ptr<const Bitmap>& picture) {
        packer.add(std::string(name), *picture);
        pictures.push_back(picture);
    });
    const std::optional<PackedAtlas> atlas = packer.pack();
    std::size_t next = 0;
    _textures.forEach([&](std::string_view name, std::shared_ptr<Texture>& texture) {
        // Too large to share one texture (a screen far beyond the design): each picture on its own instead.
        texture = atlas ? atlas->region(name) : ShapeRasterizer::toTexture(pictures[next]);
        ++next;
    });
}

}  // namespace rez
