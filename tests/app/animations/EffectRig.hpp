#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "app/animations/BannerParticles.hpp"
#include "app/views/ViewRig.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/text/BitmapFont.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez::test {

/// The wired tablet of the view tests with what the effects draw with: the built particle presets, the XP font,
/// the run-time captions, a seeded random source and a layer whose origin is the screen's centre.
class EffectRig : public ViewRig {
protected:
    void SetUp() override {
        ViewRig::SetUp();
        for (const char* preset : {"notification-bubbles", "streak-num-bubbles"}) {
            auto xml = std::make_shared<pugi::xml_document>();
            EXPECT_TRUE(xml->load_file((builtFolder() / (std::string(preset) + ".pex")).c_str())) << preset;
            assets.xmls[preset] = xml;
        }
        // The deep purple of the room, so that pictures show the effects as they look over a screen.
        stage->addChild(std::make_shared<Quad>(1920, 1080, 0x2E1054));
        layer->setPosition(960, 540);
        layer->setTouchable(false);
        stage->addChild(layer);
    }
    void wire() override {
        container.add(app);
        container.add("TextsFactory", texts);
        container.add(random);
    }

    static std::filesystem::path builtFolder() { return AppFolders::programFolder() / "assets" / "textures" / "en" / "xhdpi"; }
    /// The bitmap font the build made for the large art, one pixel a stage pixel like the atlas.
    static std::shared_ptr<BitmapFont> builtFont(const std::string& name) {
        pugi::xml_document xml;
        EXPECT_TRUE(xml.load_file((builtFolder() / (name + ".fnt")).c_str())) << name;
        std::ifstream file(builtFolder() / (name + ".png"), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        auto picture = ImageCodec::decode(bytes);
        EXPECT_TRUE(picture) << name;
        if (!picture) return nullptr;
        return BitmapFont::fromXml(Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(std::move(*picture)))), xml,
                                   name);
    }
    /// A caption of the run-time atlases as an image.
    std::shared_ptr<Image> caption(std::string_view atlas, std::string_view key) {
        if (!assets.getTextureAtlas(atlas)) texts.generateAtlases();
        auto found = assets.getTextureAtlas(atlas);
        EXPECT_TRUE(found) << atlas;
        return std::make_shared<Image>(found ? found->texture(key) : nullptr);
    }
    BannerContext context() { return BannerContext{frames, random, assets, 2, 1920, 1080}; }

    NativeApp app;
    TextsFactory texts;
    Random random{7};
    std::shared_ptr<Container> layer = std::make_shared<Container>();
};

}  // namespace rez::test
