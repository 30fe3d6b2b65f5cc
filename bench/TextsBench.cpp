/*
 * Builds the game's caption atlases eight times through the real `TextsFactory` and prints the
 * median time of the last seven builds. A hidden window supplies the GL context, and a wiring
 * container gives the factory its environment and an assets manager that merely keeps what it is
 * handed. Each pass ends once the atlases are on the GPU, so the time covers drawing and upload
 * together. The atlases of the last pass stay in the keeper, and the optional PNG files and
 * contact sheet are made from them afterwards, outside the timing.
 */
#include "TextsBench.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "BenchTiming.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/app/Window.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/drawing/FontRegistry.hpp"
#include "engine/drawing/Shape.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/storage/FileIo.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/FixedTexts.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/IDebugConsole.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"

namespace rez::bench {

namespace {

constexpr int SCREEN_WIDTH = 1920;
constexpr int SCREEN_HEIGHT = 1080;
// Timed like the others, but its figure is dropped: it also carries the container's start.
constexpr int WARM_UP_RUNS = 1;
constexpr int RUNS = 7;

/// Keeps the atlases the factory hands over; nothing else of an asset manager is asked for here.
class AtlasKeeper final : public IAssetsManager {
public:
    // `std::less<>` lets `find` take a `string_view` without building a string. The key order is
    // also the order in which the atlas files are written.
    std::map<std::string, std::shared_ptr<TextureAtlas>, std::less<>> atlases;

    void loadFromLocalStoreRequestedAssets(const std::vector<std::string>&) override {}
    std::shared_ptr<Texture> getTexture(std::string_view) const override { return nullptr; }
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view token) const override {
        auto found = atlases.find(token);
        return found == atlases.end() ? nullptr : found->second;
    }
    std::shared_ptr<const pugi::xml_document> getXml(std::string_view) const override { return nullptr; }
    std::shared_ptr<const Sound> getSound(std::string_view) const override { return nullptr; }
    std::shared_ptr<BitmapFont> getBitmapFont(std::string_view) const override { return nullptr; }
    void removeTexture(std::string_view) override {}
    void removeTextureAtlas(std::string_view) override {}
    void removeXml(std::string_view) override {}
    void removeSound(std::string_view) override {}
    void removeBitmapFont(std::string_view) override {}
    // A new token first gets an empty entry here, so the null check skips `dispose` on the first
    // build and frees the old atlas on each later one.
    void addTextureAtlas(std::string token, std::shared_ptr<TextureAtlas> atlas) override {
        // Each run of the bench replaces the atlases of the one before; their GPU memory goes with them.
        auto& held = atlases[std::move(token)];
        if (held) held->dispose();
        held = std::move(atlas);
    }
    void removeAssets(const std::string&) override {}
    std::vector<std::string> getTokensWhichWillBeLoaded(const std::string&, const std::vector<std::string>&) override {
        return {};
    }
    void storeDynamicAsset(const std::string&, std::shared_ptr<DynamicAsset>) override {}
    void disposeDynamicAssets(const std::string&) override {}
    void fetchAssetConfig(bool) override {}
    bool constructed() const override { return true; }
    bool isAssetLoading(std::string_view) const override { return false; }
};

// The environment needs a console to be constructed; this one drops its lines, which keeps them
// out of the printed figures.
class QuietConsole final : public IDebugConsole {
public:
    void print(std::string_view) override {}
    void show() override {}
    void hide() override {}
};

// Tries every face even after one has failed, since `&=` does not short-circuit, and returns false
// if any was refused. The paths are those of fonts installed on a Linux system, not the faces
// shipped with the game.
bool registerFaces() {
    const std::string lato = "/usr/share/fonts/truetype/lato/";
    bool ok = FontRegistry::registerFace("primary", lato + "Lato-Bold.ttf");
    ok &= FontRegistry::registerFace("primary", lato + "Lato-Regular.ttf");
    ok &= FontRegistry::registerFace("secondary", "/usr/share/fonts/truetype/paratype/PTF75F.ttf");
    ok &= FontRegistry::registerFace("arial", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ok &= FontRegistry::registerFace("arial", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return ok;
}

/// Lays a premultiplied picture over another.
void paste(Bitmap& onto, const Bitmap& picture, const Rect& from, int left, int top) {
    for (int y = 0; y < static_cast<int>(from.height); ++y)
        for (int x = 0; x < static_cast<int>(from.width); ++x) {
            const int tx = left + x, ty = top + y;
            // Clips against the target only; `from` has to lie within the picture.
            if (tx < 0 || ty < 0 || tx >= onto.width() || ty >= onto.height()) continue;
            const auto s = picture.pixel(static_cast<int>(from.x) + x, static_cast<int>(from.y) + y);
            const auto d = onto.pixel(tx, ty);
            // The source is added unscaled because its colours already carry their alpha. With a
            // source of 100 at alpha 128 over 200, the result is 100 + 200 * 127 / 255 = 199,
            // rounded down. A premultiplied colour is at most its alpha, so the sum stays within
            // 255 and the cast loses nothing.
            const auto over = [&](int a, int b) { return static_cast<std::uint8_t>(a + b * (255 - s.a) / 255); };
            onto.setPixel(tx, ty, {over(s.r, d.r), over(s.g, d.g), over(s.b, d.b), over(s.a, d.a)});
        }
}

// An empty encoding counts as a failure, like a failed write. The messages go to standard error,
// so standard output holds just the figure.
bool writePng(const std::filesystem::path& file, const Bitmap& bitmap) {
    const auto png = ImageCodec::encodePng(bitmap);
    if (png.empty() || !FileIo::writeAtomic(file, png)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return false;
    }
    std::fprintf(stderr, "wrote %s\n", file.c_str());
    return true;
}

/// Every caption on the dark purple of the game's popups, in table order, each named under it.
Bitmap contactSheet(const AtlasKeeper& keeper) {
    // Works in two passes: the captions are placed first, because the sheet's height is known only
    // after the last row, and drawn second. It needs a finished build, with every caption's atlas
    // already in the keeper.
    constexpr float GAP = 24, LABEL = 22;
    struct Placed {
        std::shared_ptr<Texture> region;
        std::string key;
        float x, y;
    };
    std::vector<Placed> placed;
    float x = GAP, y = GAP, rowHeight = 0;
    for (const FixedTexts::Caption& caption : FixedTexts::all()) {
        auto region = keeper.getTextureAtlas(caption.atlas)->find(caption.key);
        if (!region) continue;
        // Starts a new row when the caption and its right margin would pass the screen's width.
        // Captions 500 wide land at x = 24, 548, 1072 and 1596; the fourth would need 1596 + 500 +
        // 24 = 2120, so it moves to x = 24 one row down.
        if (x + region->width() + GAP > SCREEN_WIDTH) {
            x = GAP;
            y += rowHeight + LABEL + GAP;
            rowHeight = 0;
        }
        placed.push_back({region, caption.key, x, y});
        // A narrow caption still takes 160 pixels, which leaves room for the name under it.
        x += std::max(region->width(), 160.0f) + GAP;
        rowHeight = std::max(rowHeight, region->height());
    }
    // The loop adds a row's height only when it wraps, so the last row is added here.
    const float height = y + rowHeight + LABEL + GAP;

    Shape backdrop;
    backdrop.drawRect({0, 0, SCREEN_WIDTH, height}, Fill::radial({0x6A2FA8, 0x2E1054, 0x1A0830}, {}, {0, 150, 255}));
    TextFormat label;
    label.font = "arial";
    label.size = 14;
    for (const Placed& p : placed) {
        // The faint panel shows how far the region reaches, including any transparent margin
        // around the letters.
        backdrop.drawRect({p.x, p.y, p.region->width(), p.region->height()}, Fill::solid(0xFFFFFF, 0.06f));
        backdrop.drawText(std::make_shared<const TextLayout>(p.key, label), {p.x, p.y + p.region->height() + 3},
                          Fill::solid(0xE8C6FF, 0.8f));
    }
    // The backdrop and names become pixels first; the captions are then pasted over them straight
    // from the atlas, without being drawn again.
    Bitmap sheet = ShapeRasterizer::rasterize(backdrop, {0, 0, SCREEN_WIDTH, height});
    for (const Placed& p : placed) {
        // The regions are cut out of their atlas's picture by `pixelRegion`. A caption whose
        // pixels are not at hand leaves its panel empty.
        if (const auto pixels = p.region->sharedGpu()->pixels())
            paste(sheet, *pixels, p.region->pixelRegion(), static_cast<int>(p.x), static_cast<int>(p.y));
    }
    return sheet;
}

}  // namespace

bool runTextsBench(const std::optional<std::string>& sheetFolder) {
    WindowOptions options;
    options.width = SCREEN_WIDTH;
    options.height = SCREEN_HEIGHT;
    options.visible = false;
    // Declared before everything that uses GL, so it is destroyed last and its context outlives
    // the atlases in the keeper.
    auto window = Window::open(options);
    if (!window) return false;
    if (!registerFaces()) return false;

    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    QuietConsole console;
    RuntimeFacts facts;
    facts.width = SCREEN_WIDTH;
    facts.height = SCREEN_HEIGHT;
    facts.dpi = 96;
    MobileEnvironmentUtil environment(facts, console);
    NativeApp app;
    AtlasKeeper keeper;
    TextsFactory factory;
    // Registered under the interface type, so that a lookup of `IAssetsManager` finds the keeper
    // in place of the game's own manager.
    container.add<IAssetsManager>("AssetsManager", keeper);
    container.add("Environment", environment);
    container.add(app);
    container.add("TextsFactory", factory);

    std::vector<double> runs;
    for (int run = 0; run < WARM_UP_RUNS + RUNS; ++run) {
        const auto start = Clock::now();
        // The first run is the component's own start; each later one builds again as it did.
        if (run == 0)
            container.start();
        else
            factory.postConstruct();
        // Until the pixels are on the GPU the atlases are not drawn.
        for (const auto& [name, atlas] : keeper.atlases) atlas->baseTexture()->gpu()->glName();
        // Waits until GL has carried out the uploads; without it the clock could stop while they
        // are still queued.
        glFinish();
        if (run >= WARM_UP_RUNS) runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("texts.build_ms %.3f\n", median(runs));

    // Without a folder the bench ends here, and a printed figure alone counts as success.
    if (!sheetFolder) return true;
    const std::filesystem::path folder(*sheetFolder);
    std::error_code error;
    // The error is not looked at: if the folder cannot be made, the writes below fail and report
    // it.
    std::filesystem::create_directories(folder, error);
    bool ok = true;
    for (const auto& [name, atlas] : keeper.atlases) {
        const auto pixels = atlas->baseTexture()->sharedGpu()->pixels();
        // A missing picture or a failed write turns the result false, but the remaining files are
        // still attempted.
        ok &= pixels != nullptr && writePng(folder / (name + ".png"), *pixels);
    }
    ok &= writePng(folder / "captions.png", contactSheet(keeper));
    return ok;
}

}  // namespace rez::bench
