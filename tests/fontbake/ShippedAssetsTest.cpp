// The game's own fonts and particle presets, loaded as the game loads them. Also draws every font into
// build/test/showcase/fonts.png, at 2 pixels to the design pixel, to be looked at.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/assets/AssetStore.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Quad.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/particles/ParticleConfig.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/storage/FileIo.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "fontbake/FontBaker.hpp"
#include "support/GlTest.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

namespace fs = std::filesystem;

constexpr float SCALE = 2;

fs::path sourceTree() { return std::getenv("REZ_SOURCE_DIR") ? fs::path(std::getenv("REZ_SOURCE_DIR")) : fs::path(".."); }

std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Each font with the words it is shown with in the game.
const std::vector<std::pair<std::string, std::string>> SAMPLES{
    {"price-font", "250  1,500  x3"},
    {"brown-game-info-font", "12  x99  37"},
    {"end-game-font", "+1,250  +35  5,000"},
    {"button-brown-font", "CLAIM NOW  CONTINUE"},
    {"button-purple-font", "STORE  PLAY  OK"},
    {"title-font", "COINS BOOST  Reward!"},
    {"topbar-font", "45%  Lvl 12  100%"},
    {"balance-font", "1,234,567  12,500"},
    {"facebookNames", "Anna Kowalska  Олег Петренко  №7  O’Neil  for €1.99"},
    {"xp-indication-font", "+25 XP  +150 XP"},
};

class ShippedAssetsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        store.setScaleFactor(SCALE);
    }

    void load(const std::vector<fs::path>& files) {
        for (const fs::path& file : files) store.enqueue(file.string());
        ASSERT_TRUE(store.loadQueue());
        while (store.loading()) {
            store.awaitDecoded();
            store.poll();
        }
    }

    // Every shipped font, baked once for the suite as the build bakes it for the largest density.
    static void SetUpTestSuite() {
        baked = std::make_unique<TempFolder>();
        for (const fs::path& spec : filesIn(sourceTree() / "assets" / "fonts", ".json")) {
            const std::string name = spec.stem().string();
            try {
                fontbake::FontBaker().bake(spec, baked->path(), SCALE);
                specs.emplace_back(name, fontbake::FontSpec::fromJson(nlohmann::json::parse(*FileIo::read(spec)), name));
            } catch (const fontbake::BakeError& error) {
                failures.push_back(name + ": " + error.what());
            }
        }
    }
    static void TearDownTestSuite() {
        baked.reset();
        specs.clear();
    }

    void loadFonts() {
        ASSERT_EQ(failures, std::vector<std::string>{});
        std::vector<fs::path> files;
        for (const auto& [name, spec] : specs) {
            files.push_back(*baked / (name + ".fnt"));
            files.push_back(*baked / (name + ".png"));
        }
        load(files);
    }

    Bitmap renderOffscreen(DisplayObject& object, int width, int height) {
        renderer->beginFrame(WIDTH, HEIGHT, 0);
        auto target = GpuTexture::renderTarget(width, height);
        renderer->pushRenderTarget(*target, true);
        object.renderTree(*renderer, RenderState{});
        Bitmap pixels = renderer->readPixels(0, 0, width, height);
        renderer->popRenderTarget();
        renderer->endFrame();
        return pixels;
    }

    static inline std::unique_ptr<TempFolder> baked;
    static inline std::vector<std::pair<std::string, fontbake::FontSpec>> specs;
    static inline std::vector<std::string> failures;
    AssetStore store;
};

TEST_F(ShippedAssetsTest, EveryFontLoadsWithEachOfItsCharactersAtItsDesignSize) {
    LogCapture log;
    loadFonts();
    ASSERT_EQ(specs.size(), 10u);
    for (const auto& [name, spec] : specs) {
        SCOPED_TRACE(name);
        const auto font = store.getBitmapFont(name);
        ASSERT_TRUE(font);
        EXPECT_FLOAT_EQ(font->size(), spec.size) << "design pixels, whatever the density";
        EXPECT_GE(font->lineHeight(), spec.size);
        EXPECT_GT(font->baseline(), spec.size / 2);
        for (char32_t id : spec.glyphs) {
            const BitmapGlyph* glyph = font->glyph(id);
            ASSERT_NE(glyph, nullptr) << static_cast<unsigned>(id);
            const bool blank = id == U' ' || id == 0xA0 || id == 0xAD;
            EXPECT_EQ(glyph->texture == nullptr, blank) << static_cast<unsigned>(id);
            EXPECT_GT(glyph->xAdvance, 0) << static_cast<unsigned>(id);
        }
    }
    for (const char32_t id : {U'’', U'№', U'Ї', U'ы'}) EXPECT_TRUE(store.getBitmapFont("facebookNames")->glyph(id)) << "names";
    EXPECT_EQ(log.all(), "");
}

TEST_F(ShippedAssetsTest, EveryPresetReadsCleanlyAndEmitsWithinItsBounds) {
    const std::vector<fs::path> presets = filesIn(sourceTree() / "assets" / "particles", ".pex");
    ASSERT_EQ(presets.size(), 3u);
    LogCapture log;
    load(presets);
    FrameClock clock;
    Random random(7);
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(8, 8, {255, 255, 255, 255})));
    for (const fs::path& preset : presets) {
        const std::string name = preset.stem().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(store.getXml(name));
        const ParticleConfig config = ParticleConfig::fromPreset(*FileIo::read(preset), name);
        EXPECT_EQ(config.blendMode(), BlendMode::Normal);
        EXPECT_GT(config.emissionRate(), 0);
        EXPECT_GT(config.lifespan.value - config.lifespan.variance, 0) << "no particle is stillborn";
        auto system = std::make_shared<ParticleSystem>(config, texture, clock, random);
        system->start();
        for (int frame = 0; frame < 120; ++frame) system->advanceTime(1.0 / 60);
        EXPECT_GT(system->numParticles(), 0u);
        EXPECT_LE(system->numParticles(), static_cast<std::size_t>(config.maxParticles));
        system->dispose();
    }
    for (const char* picture : {"halo", "glare", "star", "serpentine"})
        EXPECT_TRUE(fs::exists(sourceTree() / "assets" / "art" / "permanent-assets" / (std::string(picture) + ".svg")))
            << picture;
    EXPECT_EQ(log.all(), "");
}

TEST_F(ShippedAssetsTest, DrawsASampleOfEveryFont) {
    loadFonts();
    constexpr float WIDTH_DESIGN = 720, ROW = 62;
    const float height = ROW * static_cast<float>(SAMPLES.size()) + 20;
    auto sheet = std::make_shared<Container>();
    sheet->setScale(SCALE);
    sheet->addChild(std::make_shared<Quad>(WIDTH_DESIGN / 2, height, 0x6A2FA8));
    auto light = std::make_shared<Quad>(WIDTH_DESIGN / 2, height, 0xF6C23C);
    light->setX(WIDTH_DESIGN / 2);
    sheet->addChild(light);
    float y = 10;
    for (const auto& [name, words] : SAMPLES) {
        auto font = store.getBitmapFont(name);
        ASSERT_TRUE(font) << name;
        // Once on purple, once on gold: the fonts are shown on both kinds of ground.
        for (float x : {10.0f, WIDTH_DESIGN / 2 + 10}) {
            auto field = std::make_shared<BitmapFontTextField>(WIDTH_DESIGN / 2 - 20, ROW, words, font);
            field->setAutoScale(true);
            field->setPosition(x, y);
            sheet->addChild(field);
        }
        y += ROW;
    }
    const Bitmap pixels = renderOffscreen(*sheet, static_cast<int>(WIDTH_DESIGN * SCALE), static_cast<int>(height * SCALE));
    const auto folderOut = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "showcase";
    const auto png = ImageCodec::encodePng(pixels);
    ASSERT_TRUE(FileIo::writeAtomic(folderOut / "fonts.png", png));
    std::cout << "showcase: " << (folderOut / "fonts.png").string() << "\n";
}

}  // namespace
}  // namespace rez::test
