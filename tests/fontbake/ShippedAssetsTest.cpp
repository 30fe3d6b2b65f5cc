// The fonts and particle presets that the build made, loaded as the game loads them. Also draws every font
// and every preset at 2 pixels to the design pixel into build/test/showcase/fonts.png and particles.png, to be looked at.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/assets/AssetStore.hpp"
#include "engine/assets/TextureAtlas.hpp"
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
#include "fontbake/FontRecipe.hpp"
#include "support/GlTest.hpp"
#include "support/LogCapture.hpp"

namespace rez::test {
namespace {

namespace fs = std::filesystem;

// Below this lies one folder for each density, named as in DENSITIES.
const fs::path BUILT = fs::path(REZ_BUILT_ASSETS) / "textures" / "en";
// Goes with the xhdpi files that both showcase tests load: a different scale here needs the folder
// of that density there.
constexpr float SHEET_SCALE = 2;

// The extension includes its dot. Sorted because a directory is listed in no particular order. A
// missing folder throws, so it cannot pass for an empty one.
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

// The name is the folder of the built files, the scale the number of their pixels to a design
// pixel.
struct Density {
    const char* name;
    float scale;
};
// The font showcase picks its entry by index, so xhdpi must stay third.
constexpr Density DENSITIES[]{{"mdpi", 0.5f}, {"hdpi", 1}, {"xhdpi", 2}};

// The particle pictures live in the shared atlas, beside the other pieces of the interface.
constexpr const char* PARTICLE_PICTURES[]{"halo", "glare", "star", "serpentine"};

class ShippedAssetsTest : public GlTest {
protected:
    // Queues everything before starting the store once. A failed ASSERT here returns only from
    // this helper and the calling test runs on, so tests check what they fetch from the store.
    void load(AssetStore& store, const std::vector<fs::path>& files) {
        for (const fs::path& file : files) store.enqueue(file.string());
        ASSERT_TRUE(store.loadQueue());
        // There is no game loop here to poll the store each frame, so the test drives it until
        // nothing is left to load.
        while (store.loading()) {
            store.awaitDecoded();
            store.poll();
        }
    }

    // The recipes of the source tree: the build must have made a font of each.
    static std::vector<fontbake::FontRecipe> recipes() {
        std::vector<fontbake::FontRecipe> result;
        for (const fs::path& file : filesIn(fs::path(REZ_ASSET_SOURCES) / "fonts", ".json")) {
            const std::string name = file.stem().string();
            // Broken JSON throws and fails the test. The name is the file's stem, the same one
            // under which the built files are looked up.
            result.push_back(fontbake::FontRecipe::fromJson(nlohmann::json::parse(*FileIo::read(file)), name));
        }
        return result;
    }

    // Sets the scale before loading, so that it is in place when the fonts are made. The file
    // names come from the recipes rather than from the built folder, so a font the build left out
    // is asked for and missed.
    void loadFonts(AssetStore& store, const Density& density) {
        store.setScaleFactor(density.scale);
        std::vector<fs::path> files;
        for (const auto& recipe : recipes()) {
            files.push_back(BUILT / density.name / (recipe.name + ".fnt"));
            files.push_back(BUILT / density.name / (recipe.name + ".png"));
        }
        load(store, files);
    }

    // Lists the presets in the source tree but loads their built copies, for the same reason as
    // the fonts.
    void loadParticles(AssetStore& store) {
        store.setScaleFactor(SHEET_SCALE);
        std::vector<fs::path> files{BUILT / "xhdpi" / "permanent-assets.png", BUILT / "xhdpi" / "permanent-assets.xml"};
        for (const fs::path& preset : filesIn(fs::path(REZ_ASSET_SOURCES) / "particles", ".pex"))
            files.push_back(BUILT / "xhdpi" / preset.filename());
        load(store, files);
    }

    // Width and height are in pixels, so callers multiply their design size by SHEET_SCALE. The
    // scene is drawn into a texture of that size, which lets a sheet be larger than the frame.
    void writeShowcase(DisplayObject& scene, int width, int height, const std::string& file) {
        renderer->beginFrame(WIDTH, HEIGHT, 0);
        auto target = GpuTexture::renderTarget(width, height);
        renderer->pushRenderTarget(*target, true);
        scene.renderTree(*renderer, RenderState{});
        // Must come before the pop, while the sheet's texture is still the current target.
        const Bitmap pixels = renderer->readPixels(0, 0, width, height);
        renderer->popRenderTarget();
        renderer->endFrame();
        // Goes from the running program's own path up out of its folder: build/test/bin/tests
        // gives build/test/showcase, whatever the working folder. The link under /proc exists on
        // Linux.
        const auto folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "showcase";
        ASSERT_TRUE(FileIo::writeAtomic(folder / file, ImageCodec::encodePng(pixels)));
        std::cout << "showcase: " << (folder / file).string() << "\n";
    }
};

TEST_F(ShippedAssetsTest, EveryFontLoadsAtEachDensityWithEachOfItsCharactersAtItsDesignSize) {
    const auto all = recipes();
    // Guards against a recipe folder that is found but incomplete, which the loops below would
    // accept. A new recipe needs this number raised.
    ASSERT_EQ(all.size(), 10u);
    for (const Density& density : DENSITIES) {
        SCOPED_TRACE(density.name);
        LogCapture log;
        // A new store for each density, as the fonts have the same names in all three and one
        // loaded earlier could answer.
        AssetStore store;
        loadFonts(store, density);
        for (const auto& recipe : all) {
            SCOPED_TRACE(recipe.name);
            const auto font = store.getBitmapFont(recipe.name);
            ASSERT_TRUE(font);
            // A recipe of size 20 is baked as 40 at scale 2 and must come back as 20.
            EXPECT_FLOAT_EQ(font->size(), recipe.size) << "design pixels, whatever the density";
            EXPECT_NEAR(font->lineHeight(), recipe.size, 1);
            EXPECT_GT(font->baseline(), recipe.size / 2);
            for (char32_t id : recipe.glyphs) {
                const BitmapGlyph* glyph = font->glyph(id);
                ASSERT_NE(glyph, nullptr) << static_cast<unsigned>(id);
                const bool blank = id == U' ' || id == 0xA0;
                // Works both ways: a space or no-break space must have no texture, and every other
                // character must have one.
                EXPECT_EQ(glyph->texture == nullptr, blank) << static_cast<unsigned>(id);
                EXPECT_GT(glyph->xAdvance, 0) << static_cast<unsigned>(id);
            }
        }
        // The loop above checks only what a recipe lists, so a character dropped from the recipe
        // would go unnoticed there. These are therefore named outright.
        for (const char32_t id : {U'’', U'№', U'Ї', U'ы', U'ł'})
            EXPECT_TRUE(store.getBitmapFont("facebookNames")->glyph(id)) << "names";
        // Loading and every lookup above must have logged nothing.
        EXPECT_EQ(log.all(), "");
    }
}

TEST_F(ShippedAssetsTest, EveryPresetReadsCleanlyAndEmitsWithinItsBoundsWithItsPictures) {
    LogCapture log;
    AssetStore store;
    loadParticles(store);
    const auto atlas = store.getTextureAtlas("permanent-assets");
    ASSERT_TRUE(atlas);
    for (const char* picture : PARTICLE_PICTURES) EXPECT_TRUE(atlas->texture(picture)) << picture;
    FrameClock clock;
    // A fixed seed, so that each run emits the same particles.
    Random random(7);
    const auto presets = filesIn(fs::path(REZ_ASSET_SOURCES) / "particles", ".pex");
    ASSERT_EQ(presets.size(), 3u);
    for (const fs::path& preset : presets) {
        const std::string name = preset.stem().string();
        SCOPED_TRACE(name);
        const auto xml = store.getXml(name);
        ASSERT_TRUE(xml) << "a preset is kept as a document under its name";
        const ParticleConfig config = ParticleConfig::fromPreset(*FileIo::read(BUILT / "xhdpi" / preset.filename()), name);
        EXPECT_EQ(config.blendMode(), BlendMode::Normal);
        // The shortest life is the value less its variance: 1 with a variance of 0.4 leaves 0.6,
        // while a variance of 1 would allow 0 and fail.
        EXPECT_GT(config.lifespan.value - config.lifespan.variance, 0) << "no particle is stillborn";
        auto system = std::make_shared<ParticleSystem>(config, atlas->texture("halo"), clock, random);
        system->start();
        // Two seconds in steps of a sixtieth, advanced by hand without touching the clock.
        for (int frame = 0; frame < 120; ++frame) system->advanceTime(1.0 / 60);
        EXPECT_GT(system->numParticles(), 0u);
        EXPECT_LE(system->numParticles(), static_cast<std::size_t>(config.maxParticles));
        system->dispose();
    }
    EXPECT_EQ(log.all(), "");
}

TEST_F(ShippedAssetsTest, DrawsASampleOfEveryFont) {
    AssetStore store;
    loadFonts(store, DENSITIES[2]);
    constexpr float WIDTH_DESIGN = 720, ROW = 62;
    // Ten samples of 62 and a margin of 10 above and below give 640 design pixels, 1280 in the
    // picture.
    const float height = ROW * static_cast<float>(SAMPLES.size()) + 20;
    auto sheet = std::make_shared<Container>();
    sheet->setScale(SHEET_SCALE);
    // Two grounds side by side, each 360 wide; they are added first so that the text is drawn over
    // them.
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
            // 340 wide and placed at 10 or 370, so each field keeps a margin of 10 on both sides
            // of its half.
            auto field = std::make_shared<BitmapFontTextField>(WIDTH_DESIGN / 2 - 20, ROW, words, font);
            field->setAutoScale(true);
            field->setPosition(x, y);
            sheet->addChild(field);
        }
        y += ROW;
    }
    writeShowcase(*sheet, static_cast<int>(WIDTH_DESIGN * SHEET_SCALE), static_cast<int>(height * SHEET_SCALE), "fonts.png");
}

TEST_F(ShippedAssetsTest, DrawsEveryPresetRunning) {
    AssetStore store;
    loadParticles(store);
    const auto atlas = store.getTextureAtlas("permanent-assets");
    ASSERT_TRUE(atlas);
    // Each preset with the pictures the game gives it, three moments after its start.
    const std::vector<std::pair<std::string, std::vector<std::string>>> uses{
        {"notification-bubbles", {"serpentine", "halo", "glare", "star"}},
        {"streak-num-bubbles", {"halo"}},
        {"result-stars", {"star"}}};
    // The sheet is three cells wide, one for each of the MOMENTS; another moment needs the width
    // changed in both places below.
    constexpr float CELL_W = 240, CELL_H = 180;
    constexpr double MOMENTS[]{0.3, 0.8, 1.6};
    FrameClock clock;
    Random random(11);
    auto sheet = std::make_shared<Container>();
    sheet->setScale(SHEET_SCALE);
    sheet->addChild(std::make_shared<Quad>(CELL_W * 3, CELL_H * static_cast<float>(uses.size()), 0x2E1054));
    std::vector<std::shared_ptr<ParticleSystem>> systems;
    for (std::size_t row = 0; row < uses.size(); ++row) {
        const ParticleConfig config =
            ParticleConfig::fromPreset(*FileIo::read(BUILT / "xhdpi" / (uses[row].first + ".pex")), uses[row].first);
        for (std::size_t column = 0; column < std::size(MOMENTS); ++column) {
            // One system for each picture, all at the same spot, so the first preset shows four
            // overlapping systems in a cell.
            for (const std::string& picture : uses[row].second) {
                auto system = std::make_shared<ParticleSystem>(config, atlas->texture(picture), clock, random);
                // Centred in the cell and four fifths down it: row 1, column 2 gives x = 240 * 2.5
                // = 600 and y = 180 * 1.8 = 324.
                system->setPosition(CELL_W * (static_cast<float>(column) + 0.5f), CELL_H * (static_cast<float>(row) + 0.8f));
                sheet->addChild(system);
                system->start();
                // Runs the system ahead to its moment before anything is drawn: 0.3 seconds take
                // about 18 steps.
                for (double t = 0; t < MOMENTS[column]; t += 1.0 / 60) system->advanceTime(1.0 / 60);
                EXPECT_GT(system->numParticles(), 0u);
                systems.push_back(system);
            }
        }
    }
    writeShowcase(*sheet, static_cast<int>(CELL_W * 3 * SHEET_SCALE), static_cast<int>(CELL_H * uses.size() * SHEET_SCALE),
                  "particles.png");
    // Only after the sheet is written, since drawing it still needs the systems.
    for (const auto& system : systems) system->dispose();
}

}  // namespace
}  // namespace rez::test
