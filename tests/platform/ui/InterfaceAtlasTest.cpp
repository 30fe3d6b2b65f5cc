#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/storage/FileIo.hpp"

// The shipped interface atlases, read as the game reads them, against the numbers the interface factory slices
// and places them with. Layouts take a picture's natural size as it is, so a picture that is renamed, or redrawn
// a few pixels off, breaks a popup or a button without any other test noticing.

namespace rez {
namespace {

enum class Kind {
    NINE_SLICE,   // left inset, top inset, centre width, centre height
    THREE_SLICE,  // left cap, middle width, body height (0: the height is free)
    ZONE,         // a three-slice touch zone (left cap, middle) that must be fully transparent
    PLAIN,
};

struct Picture {
    const char* name;
    Kind kind;
    float a = 0, b = 0, c = 0, d = 0;
};

const std::vector<Picture> PERMANENT = {
    {"popup-purple-background", Kind::NINE_SLICE, 35, 18, 28, 18},
    {"blue-popup-background", Kind::NINE_SLICE, 64, 32, 32, 32},
    {"popup-green-background", Kind::NINE_SLICE, 35, 23, 25, 18},
    {"tutorial-dialog-bg", Kind::NINE_SLICE, 17, 17, 2, 49},
    {"button-zone", Kind::ZONE, 6, 2},
    {"button-purple-out", Kind::THREE_SLICE, 13, 2, 64},
    {"button-purple-disabled", Kind::THREE_SLICE, 13, 2, 64},
    {"button-purple-pressed", Kind::THREE_SLICE, 26, 3, 86},
    {"button-green-out", Kind::THREE_SLICE, 13, 2, 65},
    {"button-green-pressed", Kind::THREE_SLICE, 23, 2, 82},
    {"button-orange-out", Kind::THREE_SLICE, 13, 2, 65},
    {"button-orange-pressed", Kind::THREE_SLICE, 27, 5, 102},
    {"button-rounded-zone", Kind::ZONE, 16, 6},
    {"button-rounded-purple-out", Kind::THREE_SLICE, 26, 4, 54},
    {"button-rounded-purple-pressed", Kind::THREE_SLICE, 32, 5, 65},
    {"button-rounded-purple-disabled", Kind::THREE_SLICE, 25, 5, 54},
    {"large-brick-button-zone", Kind::ZONE, 12, 6},
    {"large-brick-purple-button-out", Kind::THREE_SLICE, 22, 6, 100},
    {"large-brick-purple-button-pressed", Kind::THREE_SLICE, 42, 9, 129},
    {"large-brick-blue-button-out", Kind::THREE_SLICE, 22, 6, 100},
    {"large-brick-blue-button-pressed", Kind::THREE_SLICE, 42, 9, 129},
    {"small-brick-button-zone", Kind::ZONE, 16, 8},
    {"small-brick-blue-button-out", Kind::THREE_SLICE, 16, 8, 64},
    {"small-brick-blue-button-down", Kind::THREE_SLICE, 32, 8, 90},
    {"small-brick-purple-button-out", Kind::THREE_SLICE, 16, 8, 64},
    {"small-brick-purple-button-pressed", Kind::THREE_SLICE, 32, 8, 90},
    {"close-button-zone", Kind::ZONE},
    {"close-button-out", Kind::PLAIN},
    {"close-button-over", Kind::PLAIN},
    {"close-button-green-out", Kind::PLAIN},
    {"close-button-green-over", Kind::PLAIN},
    {"blue-close-button-up", Kind::PLAIN},
    {"blue-close-button-down", Kind::PLAIN},
    {"facebook-logo", Kind::PLAIN},
    {"button-separator", Kind::PLAIN},
    {"delimiter", Kind::PLAIN},
    {"buttons-purple-background", Kind::THREE_SLICE, 36, 24, 88},
    {"rematch-dialog-decoration", Kind::PLAIN},
};

const std::vector<Picture> TOURNAMENT = {
    {"tournament_panel_bg", Kind::NINE_SLICE, 35, 18, 18, 18},
    {"tournament_panel_final_bg", Kind::NINE_SLICE, 35, 18, 18, 18},
};

// The result scene's bar: its figure box is cut at 35 with a 2-pixel middle stretched to the figure's width.
const std::vector<Picture> END_GAME = {
    {"purple-timber-background", Kind::PLAIN},
    {"timber-shine", Kind::PLAIN},
    {"rounded-rectangle", Kind::THREE_SLICE, 35, 2},
    {"xp-symbol", Kind::PLAIN},
    {"coins-symbol", Kind::PLAIN},
    {"xp-particle", Kind::PLAIN},
    {"star", Kind::PLAIN},
};

// The pictures the connection-error and update popups and the console's buttons need before any download.
const std::vector<const char*> EMBEDDED = {"delimiter", "popup-purple-background", "button-green-out", "button-green-pressed",
                                           "button-zone"};

struct Density {
    const char* folder;
    float scale;
};
const Density DENSITIES[] = {{"hdpi", 1.0f}, {"xhdpi", 2.0f}};

// One built atlas: its regions as the engine reports them, and the decoded picture to look at their pixels.
struct ShippedAtlas {
    std::shared_ptr<TextureAtlas> atlas;
    std::shared_ptr<Bitmap> picture;

    static ShippedAtlas load(const std::filesystem::path& description, float scale) {
        ShippedAtlas shipped;
        pugi::xml_document xml;
        if (!xml.load_file(description.c_str())) {
            ADD_FAILURE() << "cannot read " << description;
            return shipped;
        }
        const auto bytes = FileIo::read(description.parent_path() / xml.child("TextureAtlas").attribute("imagePath").value());
        auto decoded =
            bytes ? ImageCodec::decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}) : std::nullopt;
        if (!decoded) {
            ADD_FAILURE() << "cannot decode the picture of " << description;
            return shipped;
        }
        shipped.picture = std::make_shared<Bitmap>(std::move(*decoded));
        shipped.atlas = TextureAtlas::fromXml(Texture::fromGpu(GpuTexture::fromBitmap(shipped.picture), scale), xml);
        return shipped;
    }

    bool transparent(const Texture& region) const {
        const Rect& r = region.pixelRegion();
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x)
                if (picture->pixel(x, y).a != 0) return false;
        return true;
    }
};

std::filesystem::path shippedTextures(const char* density) {
    return AppFolders::programFolder() / "assets" / "textures" / "en" / density;
}

void expectFits(const ShippedAtlas& shipped, const Picture& picture, const std::string& where) {
    SCOPED_TRACE(where + " " + picture.name);
    const auto region = shipped.atlas->find(picture.name);
    ASSERT_TRUE(region) << "missing";
    const float w = region->width(), h = region->height();
    // Whole design pixels at every density, so that slices land on pixel edges.
    EXPECT_EQ(w, std::round(w));
    EXPECT_EQ(h, std::round(h));
    switch (picture.kind) {
        case Kind::NINE_SLICE:
            EXPECT_GT(w, picture.a + picture.c);
            EXPECT_GT(h, picture.b + picture.d);
            break;
        case Kind::THREE_SLICE:
            EXPECT_GT(w, picture.a + picture.b);
            if (picture.c > 0) {
                EXPECT_EQ(h, picture.c) << "the body height layouts measure";
            }
            break;
        case Kind::ZONE:
            EXPECT_GT(w, picture.a + picture.b);
            EXPECT_TRUE(shipped.transparent(*region)) << "a touch zone shows nothing";
            break;
        case Kind::PLAIN: break;
    }
}

TEST(InterfaceAtlas, EveryFactoryPictureIsShippedWithRoomForItsSlices) {
    for (const Density& density : DENSITIES) {
        const auto permanent = ShippedAtlas::load(shippedTextures(density.folder) / "permanent-assets.xml", density.scale);
        const auto tournament = ShippedAtlas::load(shippedTextures(density.folder) / "tournament-map.xml", density.scale);
        const auto endGame = ShippedAtlas::load(shippedTextures(density.folder) / "end-game-sequence.xml", density.scale);
        ASSERT_TRUE(permanent.atlas && tournament.atlas && endGame.atlas);
        for (const Picture& picture : PERMANENT) expectFits(permanent, picture, density.folder);
        for (const Picture& picture : TOURNAMENT) expectFits(tournament, picture, density.folder);
        for (const Picture& picture : END_GAME) expectFits(endGame, picture, density.folder);
    }
}

// The largest difference, in premultiplied bytes, between any pixel of the band [from, to) of one row (or
// column) and that line's first pixel of the band. Antialiasing gives a few; a curve or gloss gives far more.
int bandSpread(const Bitmap& picture, const Rect& region, float from, float to, bool acrossColumns, bool alphaOnly) {
    const int first = static_cast<int>(std::lround(from)), last = static_cast<int>(std::lround(to));
    const int lines = static_cast<int>(acrossColumns ? region.height : region.width);
    int worst = 0;
    for (int line = 0; line < lines; ++line) {
        const auto at = [&](int step) {
            return acrossColumns ? picture.pixel(static_cast<int>(region.x) + step, static_cast<int>(region.y) + line)
                                 : picture.pixel(static_cast<int>(region.x) + line, static_cast<int>(region.y) + step);
        };
        const Bitmap::Pixel reference = at(first);
        for (int step = first + 1; step < last; ++step) {
            const Bitmap::Pixel pixel = at(step);
            worst = std::max(worst, std::abs(pixel.a - reference.a));
            if (alphaOnly) continue;
            worst = std::max(
                {worst, std::abs(pixel.r - reference.r), std::abs(pixel.g - reference.g), std::abs(pixel.b - reference.b)});
        }
    }
    return worst;
}

TEST(InterfaceAtlas, TheStretchedPartsOfSlicedPicturesArePlain) {
    // A slice stretches its middle band: every column of a horizontal band must be the same, or a corner, a cap or a
    // highlight that reaches into it is smeared along the whole button or panel. Vertical bands keep the face's
    // gradient, so there only the outline is compared.
    constexpr int ANTIALIASING = 6;  // of 255: invisible; a corner one pixel into a band gives 13 or more
    for (const Density& density : DENSITIES) {
        const auto permanent = ShippedAtlas::load(shippedTextures(density.folder) / "permanent-assets.xml", density.scale);
        const auto tournament = ShippedAtlas::load(shippedTextures(density.folder) / "tournament-map.xml", density.scale);
        const auto endGame = ShippedAtlas::load(shippedTextures(density.folder) / "end-game-sequence.xml", density.scale);
        ASSERT_TRUE(permanent.atlas && tournament.atlas && endGame.atlas);
        const auto check = [&](const ShippedAtlas& shipped, const Picture& picture) {
            SCOPED_TRACE(std::string(density.folder) + " " + picture.name);
            const auto region = shipped.atlas->find(picture.name);
            ASSERT_TRUE(region);
            const Rect& pixels = region->pixelRegion();
            const float s = density.scale;
            switch (picture.kind) {
                case Kind::THREE_SLICE:
                case Kind::ZONE:
                    if (picture.b > 0) {
                        EXPECT_LE(bandSpread(*shipped.picture, pixels, picture.a * s, (picture.a + picture.b) * s, true, false),
                                  ANTIALIASING);
                    }
                    break;
                case Kind::NINE_SLICE:
                    EXPECT_LE(bandSpread(*shipped.picture, pixels, picture.a * s, (picture.a + picture.c) * s, true, false),
                              ANTIALIASING);
                    EXPECT_LE(bandSpread(*shipped.picture, pixels, picture.b * s, (picture.b + picture.d) * s, false, true),
                              ANTIALIASING);
                    break;
                case Kind::PLAIN: break;
            }
        };
        for (const Picture& picture : PERMANENT) check(permanent, picture);
        for (const Picture& picture : TOURNAMENT) check(tournament, picture);
        for (const Picture& picture : END_GAME) check(endGame, picture);
    }
}

TEST(InterfaceAtlas, TheResultBarTileJoinsItselfWithoutASeam) {
    // The bar repeats its tile across the screen without smoothing, so the tile's last column is drawn right
    // beside its first: anything that ends at one edge and does not come in again at the other is a hard line
    // every tile width.
    constexpr int CONTINUOUS = 24;  // of 255: grain crossing the join on a slant; a plank joint there gives 100 or more
    for (const Density& density : DENSITIES) {
        SCOPED_TRACE(density.folder);
        const auto endGame = ShippedAtlas::load(shippedTextures(density.folder) / "end-game-sequence.xml", density.scale);
        ASSERT_TRUE(endGame.atlas);
        const auto tile = endGame.atlas->find("purple-timber-background");
        ASSERT_TRUE(tile);
        const Rect& r = tile->pixelRegion();
        int worst = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y) {
            const Bitmap::Pixel first = endGame.picture->pixel(static_cast<int>(r.x), y);
            const Bitmap::Pixel last = endGame.picture->pixel(static_cast<int>(r.right()) - 1, y);
            EXPECT_EQ(first.a, 255) << "the bar shows nothing through its planks, row " << y;
            worst = std::max({worst, std::abs(first.r - last.r), std::abs(first.g - last.g), std::abs(first.b - last.b)});
        }
        EXPECT_LE(worst, CONTINUOUS);
    }
}

TEST(InterfaceAtlas, PressedCloseButtonsStayCentredOnTheirUpPictures) {
    // The factory moves the up picture and the pressed one by different offsets; a pressed picture that is not
    // larger by twice the difference jumps sideways when touched.
    struct Close {
        const char* up;
        const char* pressed;
        Point upOffset, pressedOffset;
    };
    const Close closes[] = {
        {"close-button-out", "close-button-over", {-6, -6}, {-17, -17}},
        {"close-button-green-out", "close-button-green-over", {-3.5f, -4}, {-26, -26}},
        {"blue-close-button-up", "blue-close-button-down", {-6, -6}, {-28.5f, -28.5f}},
    };
    for (const Density& density : DENSITIES) {
        const auto permanent = ShippedAtlas::load(shippedTextures(density.folder) / "permanent-assets.xml", density.scale);
        ASSERT_TRUE(permanent.atlas);
        for (const Close& close : closes) {
            SCOPED_TRACE(std::string(density.folder) + " " + close.pressed);
            const auto up = permanent.atlas->find(close.up);
            const auto pressed = permanent.atlas->find(close.pressed);
            ASSERT_TRUE(up && pressed);
            EXPECT_NEAR(up->width() / 2 + close.upOffset.x, pressed->width() / 2 + close.pressedOffset.x, 0.5f);
            EXPECT_NEAR(up->height() / 2 + close.upOffset.y, pressed->height() / 2 + close.pressedOffset.y, 0.5f);
        }
        // The social mark stands at 19 design pixels on the login button, before the separator at 48.
        const auto logo = permanent.atlas->find("facebook-logo");
        ASSERT_TRUE(logo);
        EXPECT_LE(logo->width(), 29);
    }
}

TEST(InterfaceAtlas, TheEmbeddedAtlasMatchesTheDownloadedPictures) {
    for (const Density& density : DENSITIES) {
        const auto embedded = ShippedAtlas::load(
            AppFolders::programFolder() / "assets" / "embedded" / density.folder / "no-network-popup.xml", density.scale);
        const auto permanent = ShippedAtlas::load(shippedTextures(density.folder) / "permanent-assets.xml", density.scale);
        ASSERT_TRUE(embedded.atlas && permanent.atlas);
        EXPECT_EQ(embedded.atlas->size(), EMBEDDED.size());
        for (const char* name : EMBEDDED) {
            SCOPED_TRACE(std::string(density.folder) + " " + name);
            const auto own = embedded.atlas->find(name);
            const auto downloaded = permanent.atlas->find(name);
            ASSERT_TRUE(own && downloaded);
            // Both popups lay out with either atlas, so the two copies measure the same.
            EXPECT_EQ(own->width(), downloaded->width());
            EXPECT_EQ(own->height(), downloaded->height());
        }
    }
}

}  // namespace
}  // namespace rez
