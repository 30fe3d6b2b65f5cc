// An atlas description comes from the asset host beside its picture: any bytes must give an atlas whose regions
// can be looked up and measured, or none.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/render/GpuTexture.hpp"

namespace {

// The picture's size does not matter to the description; its scale is that of the densest screens.
constexpr int PICTURE_SIDE = 64;
constexpr float PICTURE_SCALE = 2.0f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document xml;
    // Read as the asset store reads the descriptions it downloads.
    if (!xml.load_buffer(data, size)) return 0;
    auto picture = rez::Texture::fromGpu(rez::GpuTexture::fromBitmap(std::make_shared<rez::Bitmap>(PICTURE_SIDE, PICTURE_SIDE)),
                                         PICTURE_SCALE);
    const std::shared_ptr<rez::TextureAtlas> atlas = rez::TextureAtlas::fromXml(picture, xml, "fuzzed");
    if (!atlas) return 0;
    float sum = 0;
    for (const auto& name : atlas->names()) {
        const std::shared_ptr<rez::Texture> region = atlas->find(name);
        const rez::UvRect& uv = region->uv();
        sum += region->width() + region->height() + uv.u0 + uv.v1;
    }
    // Animations take their frames by the name's first letters.
    sum += static_cast<float>(atlas->textures("a").size());
    atlas->dispose();
    // Kept, so that the measuring is not optimised away.
    static volatile float measured = 0;
    measured = measured + sum;
    return 0;
}
