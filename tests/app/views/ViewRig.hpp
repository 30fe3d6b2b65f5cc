#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/app/Window.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Stage.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/support/FakeAssets.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"
#include "support/Faces.hpp"
#include "support/GlTest.hpp"

namespace rez::test {

/// Views as the game wires them, on a 1920 x 1080 tablet (scale factor 2, the large art at one pixel a
/// stage pixel) unless a fixture names another screen, with the built interface atlas in the asset store and
/// the game's faces registered. Views placed on `stage` are injected and built; the frame clock runs when the
/// test advances it.
class ViewRig : public QuietLogTest {
protected:
    explicit ViewRig(int width = 1920, int height = 1080) : screenWidth(width), screenHeight(height) {}

    void SetUp() override {
        QuietLogTest::SetUp();
        registerFaces();
        RuntimeFacts facts;
        facts.width = screenWidth;
        facts.height = screenHeight;
        facts.dpi = 96;
        environment.emplace(facts, console);
        assets.atlases["permanent-assets"] = shippedAtlas("permanent-assets");
        assets.present.insert("permanent-assets");
        container.add("Environment", *environment);
        container.add("I18n", i18n);
        container.add<IAssetsManager>("AssetsManager", assets);
        wire();
        container.attach(*stage);
        container.start();
    }
    void TearDown() override {
        stage->removeChildren(true);
        ReleasePool::drain();
        QuietLogTest::TearDown();
    }
    /// Registers a fixture's own components before the container starts.
    virtual void wire() {}

    /// An atlas the build made, at two pixels to the design pixel; `kind` is "textures/en" or "embedded". `scale`
    /// is the texture pixels to a stage pixel.
    static std::shared_ptr<TextureAtlas> shippedAtlas(const std::string& name, const std::string& kind = "textures/en",
                                                      float scale = 1) {
        const auto folder = AppFolders::programFolder() / "assets" / kind / "xhdpi";
        pugi::xml_document xml;
        EXPECT_TRUE(xml.load_file((folder / (name + ".xml")).c_str())) << name;
        std::ifstream file(folder / (name + ".png"), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        auto picture = ImageCodec::decode(bytes);
        EXPECT_TRUE(picture) << name;
        if (!picture) return nullptr;
        return TextureAtlas::fromXml(
            Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(std::move(*picture))), scale), xml, name);
    }
    /// A lone texture the build made (a full-screen background), at two pixels to the design pixel.
    static std::shared_ptr<Texture> shippedTexture(const std::string& name, const std::string& format = "jpg", float scale = 1) {
        const auto file = AppFolders::programFolder() / "assets" / "textures/en" / "xhdpi" / (name + "." + format);
        std::ifstream in(file, std::ios::binary);
        auto picture = ImageCodec::decode(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}});
        EXPECT_TRUE(picture) << file;
        if (!picture) return nullptr;
        return Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(std::move(*picture))), scale);
    }
    /// A bitmap font the build made, at two pixels to the design pixel.
    static std::shared_ptr<BitmapFont> shippedFont(const std::string& name, float scale = 1) {
        const auto folder = AppFolders::programFolder() / "assets" / "textures/en" / "xhdpi";
        pugi::xml_document xml;
        EXPECT_TRUE(xml.load_file((folder / (name + ".fnt")).c_str())) << name;
        std::ifstream file(folder / (name + ".png"), std::ios::binary);
        auto picture = ImageCodec::decode(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(file), {}});
        EXPECT_TRUE(picture) << name;
        if (!picture) return nullptr;
        return BitmapFont::fromXml(Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(std::move(*picture))), scale),
                                   xml, name);
    }
    /// Texture pixels of the large art to a stage pixel on this screen.
    float textureScale() const { return 1920.0f / static_cast<float>(screenWidth); }
    void advance(double seconds) {
        for (double done = 0; done < seconds - 1e-9; done += 0.05) frames.advanceTime(0.05);
    }
    /// The stage as drawn, or an empty bitmap without a GL context.
    Bitmap drawStage() {
        std::unique_ptr<Window> window = openHiddenWindow(screenWidth, screenHeight);
        if (!window) return Bitmap();
        Renderer renderer;
        renderer.setWindow(window->drawableWidth(), window->drawableHeight(), window->stageArea());
        stage->renderStage(renderer);
        return renderer.readPixels(0, 0, screenWidth, screenHeight);
    }
    /// Draws the stage into build/test/showcase/<name>.png, to be looked at.
    void picture(const std::string& name) { picture(name, drawStage()); }
    /// Writes a stage already drawn into build/test/showcase/<name>.png.
    void picture(const std::string& name, const Bitmap& drawn) {
        ASSERT_GT(drawn.width(), 0) << "no GL context";
        const auto png = ImageCodec::encodePng(drawn);
        const auto out = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "showcase";
        std::filesystem::create_directories(out);
        std::ofstream(out / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    const TextureAtlas& permanent() const { return *assets.atlases.at("permanent-assets"); }

    const int screenWidth;
    const int screenHeight;
    EventDispatcher events;
    FrameClock frames;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(screenWidth, screenHeight);
    WiringContainer container{events, frames};
    ConsoleRecorder console;
    std::optional<MobileEnvironmentUtil> environment;
    I18nManager i18n;
    FakeAssets assets;
};

}  // namespace rez::test
