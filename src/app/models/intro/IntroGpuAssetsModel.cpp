#include "app/models/intro/IntroGpuAssetsModel.hpp"

#include <string>

#include "app/models/intro/IntroAssetsModel.hpp"
#include "engine/drawing/AtlasPacker.hpp"
#include "engine/drawing/PackedAtlas.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"

namespace rez {

IntroGpuAssetsModel::IntroGpuAssetsModel(const IntroAssetsModel& model) : _scale(model.scale()) {
    AtlasPacker::Options options;
    options.trimmed = true;
    AtlasPacker packer(options);
    model.pictures().forEach(
        [&](std::string_view name, const std::shared_ptr<const Bitmap>& picture) { packer.add(std::string(name), *picture); });
    const std::optional<PackedAtlas> atlas = packer.pack();
    _textures.forEach([&](std::string_view name, std::shared_ptr<Texture>& texture) {
        if (atlas) {
            texture = atlas->region(name);
            return;
        }
        // Too large to share one texture (a screen far beyond the design): each picture on its own instead.
        model.pictures().forEach([&](std::string_view own, const std::shared_ptr<const Bitmap>& picture) {
            if (own == name) texture = ShapeRasterizer::toTexture(picture);
        });
    });
}

}  // namespace rez
