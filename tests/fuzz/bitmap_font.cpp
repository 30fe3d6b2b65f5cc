// A bitmap font description comes from the asset host beside its picture: any bytes must give a font that sets
// text, or none.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/image/Bitmap.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapTextLayout.hpp"

namespace {

constexpr int PICTURE_SIDE = 64;
constexpr float PICTURE_SCALE = 2.0f;
// Letters, digits, a space to break at, a line break and a character outside the first plane.
constexpr const char* SAMPLE = "Ab 12 wxyz\n\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xF0\x9F\x83\x81 golf";
constexpr float BOX_WIDTH = 120;
constexpr float BOX_HEIGHT = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document xml;
    if (!xml.load_buffer(data, size)) return 0;
    auto picture = rez::Texture::fromGpu(rez::GpuTexture::fromBitmap(std::make_shared<rez::Bitmap>(PICTURE_SIDE, PICTURE_SIDE)),
                                         PICTURE_SCALE);
    const std::shared_ptr<rez::BitmapFont> font = rez::BitmapFont::fromXml(picture, xml, "fuzzed");
    if (!font) return 0;
    // Set as the game's text fields set it: at the font's own size and at a size of their own, shrinking to fit,
    // in a box and following the text.
    rez::BitmapTextOptions options;
    options.autoScale = true;
    rez::BitmapTextLayout::arrange(*font, SAMPLE, BOX_WIDTH, BOX_HEIGHT, options);
    options.fontSize = 24;
    options.letterSpacing = 1;
    options.hAlign = rez::TextAlign::Right;
    rez::BitmapTextLayout::arrange(*font, SAMPLE, BOX_WIDTH, BOX_HEIGHT, options);
    options.autoScale = false;
    options.autoSize = rez::TextAutoSize::Both;
    rez::BitmapTextLayout::arrange(*font, SAMPLE, 0, 0, options);
    font->dispose();
    return 0;
}
