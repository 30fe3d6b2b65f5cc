/*
 * Draws textures for a view and checks them by the pixels of the bitmap behind them, their sizes
 * and the keys they are recorded under. The fixture's utility hands each texture to a fake asset
 * manager, which files the records by view and can dispose of them together. Further tests cover
 * the room added for text filters, the scaling of bitmaps and the placing of screen backgrounds.
 * Expected sizes and alphas are worked out by hand, with some tolerance where edges are smoothed
 * or colours are blended.
 */
#include "platform/utils/common/TextureUtil.hpp"

#include <gtest/gtest.h>

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/drawing/Shape.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/support/FakeAssets.hpp"
#include "platform/utils/common/BitmapDataUtils.hpp"
#include "platform/utils/common/DynamicAsset.hpp"
#include "platform/utils/common/ScreenBkgUtil.hpp"
#include "support/Faces.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

constexpr Rgb PURPLE = 0x6A2FA8;

class TextureUtilTest : public GlTest {
protected:
    // Some tests draw text with the face "primary", so the faces are registered before each test,
    // once the base class has set up.
    void SetUp() override {
        GlTest::SetUp();
        registerFaces();
    }

    /// The pixels behind the texture last drawn.
    const Bitmap& lastBitmap() const { return *util.lastAsset()->bitmapData(); }

    FakeAssets assets;
    // Built with a pointer to the manager above, so it must stay declared after it: members are
    // destroyed in reverse order, and the manager then outlives it.
    TextureUtil util{"popup", &assets};
};

TEST_F(TextureUtilTest, RectanglesAreCutToWholePixelsAndFilledAsAsked) {
    struct Case {
        const char* name;
        double width, height;
        std::vector<float> alphas;
        double cornerRadius;
        int expectedWidth, expectedHeight;
        int probeX, probeY;
        int leastAlpha, mostAlpha;  // at the probe
    };
    // Sizes are cut, not rounded: 10.9 by 5.2 becomes 10 by 5. An alpha of 0.5 is about 127.5 of
    // 255, hence the range 126 to 130. For the corner of 8, the arc's centre lies at (4, 4): the
    // middle of pixel (1, 1) is about 3.5 away and inside the radius of 4, while that of pixel (0,
    // 0) is about 4.9 away and outside.
    const Case cases[] = {
        {"one colour, one alpha: that alpha", 10.9, 5.2, {0.5f}, 0, 10, 5, 5, 2, 126, 130},
        {"one colour, two alphas: opaque", 10, 6, {0.5f, 0.7f}, 0, 10, 6, 5, 3, 255, 255},
        {"square corners cover the corner pixel", 20, 20, {}, 0, 20, 20, 0, 0, 255, 255},
        // The corner size is the width of the rounding ellipse: 8 rounds by a radius of 4, so the pixel
        // one in from the corner is still mostly covered; a radius of 8 would leave it empty.
        {"a corner of 8 is an arc of radius 4", 20, 20, {}, 8, 20, 20, 1, 1, 200, 255},
        {"and leaves the very corner nearly empty", 20, 20, {}, 8, 20, 20, 0, 0, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = util.createTexture(c.width, c.height, {PURPLE}, c.cornerRadius, 0, c.alphas);
        EXPECT_EQ(texture->width(), c.expectedWidth);
        EXPECT_EQ(texture->height(), c.expectedHeight);
        // The bitmap belongs to the asset drawn last, so it is fetched again after each drawing.
        const Bitmap& pixels = lastBitmap();
        // The size is asserted before any pixel is read, since the probe is only meaningful in a
        // bitmap of the expected size.
        ASSERT_EQ(pixels.width(), c.expectedWidth);
        EXPECT_GE(pixels.pixel(c.probeX, c.probeY).a, c.leastAlpha);
        EXPECT_LE(pixels.pixel(c.probeX, c.probeY).a, c.mostAlpha);
    }
}

TEST_F(TextureUtilTest, AVerticalGradientRunsFromItsFirstColourAtTheTopToItsLastAtTheBottom) {
    // The angle of 90 turns the gradient to run downwards. The middle of the top row lies 0.5 / 40
    // = 1.25 % along it, so red is about 252 and blue about 3, within the limits below; the bottom
    // row mirrors this.
    util.createTexture(8, 40, {0xFF0000, 0x0000FF}, 0, 90);
    const Bitmap& pixels = lastBitmap();
    EXPECT_GT(pixels.pixel(4, 0).r, 240);
    EXPECT_LT(pixels.pixel(4, 0).b, 15);
    EXPECT_GT(pixels.pixel(4, 39).b, 240);
    EXPECT_LT(pixels.pixel(4, 39).r, 15);
}

TEST_F(TextureUtilTest, AnEllipseTextureFadesFromItsCentreToTheRimAndLeavesTheCornersEmpty) {
    // Both colours are white, so only the alpha changes. It starts at 0.45 * 255, about 115, falls
    // to about 57 half way and reaches 0 at the rim. The outermost pixel on the middle row is
    // still just inside, at about 3, while the corners lie outside the ellipse.
    util.createEllipseTexture(40, 20, {0xFFFFFF, 0xFFFFFF}, 0, 0, {0.45f, 0}, {0, 255});
    const Bitmap& pixels = lastBitmap();
    ASSERT_EQ(pixels.width(), 40);
    ASSERT_EQ(pixels.height(), 20);
    EXPECT_NEAR(pixels.pixel(20, 10).a, 115, 8);  // a pixel's centre lies just off the ellipse's
    EXPECT_NEAR(pixels.pixel(30, 10).a, 57, 5);   // half way out
    EXPECT_LE(pixels.pixel(39, 10).a, 4);
    EXPECT_EQ(pixels.pixel(0, 0).a, 0);
    EXPECT_EQ(pixels.pixel(39, 19).a, 0);
}

TEST_F(TextureUtilTest, EveryTextureIsRecordedUnderItsViewWithAKeyNamingWhatWasDrawn) {
    auto gradient = util.createTexture(4, 4, {PURPLE, 0x2E1054});
    auto glow = util.createEllipseTexture(4, 4, {PURPLE, PURPLE}, 0, 0, {1, 0});
    auto words = util.createGradientedText("Play", GradientTextLook{"primary", 20, {0xFFFFFF}});
    auto blank = util.createGradientedText("", GradientTextLook{"primary", 20, {0xFFFFFF}});

    // The records stand in the order of drawing, one for each of the four calls above, the empty
    // text included.
    const auto& records = assets.dynamicAssets["popup"];
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]->key(), "Viewtoken: popup background gradient");
    EXPECT_EQ(records[1]->key(), "Viewtoken: popup background ellipse");
    EXPECT_EQ(records[2]->key(), "Viewtoken: popup  Text: Play");
    EXPECT_EQ(records[3]->key(), "Viewtoken: popup  Text: ");
    EXPECT_EQ(records[0]->texture(), gradient);
    EXPECT_EQ(records[2]->texture(), words);
    // An empty text is drawn as one blank: a picture as tall as a line, never an empty one.
    EXPECT_GT(blank->height(), 15);
    EXPECT_GT(blank->width(), 0);

    // Disposing of the view's assets must both release the textures, even one still held here, and
    // give up the bitmap memory counted for that view.
    assets.disposeDynamicAssets("popup");
    EXPECT_TRUE(words->released());
    EXPECT_EQ(assets.heldBitmapBytes("popup"), 0u);
}

TEST_F(TextureUtilTest, WithoutAnAssetManagerTexturesAreMadeAndRecordedNowhere) {
    // With neither a view name nor a manager, drawing still works and the last asset can still be
    // asked for; the key then says "null" in place of the view.
    TextureUtil loose(std::nullopt, nullptr);
    auto texture = loose.createTexture(6, 3, {PURPLE});
    EXPECT_FALSE(texture->released());
    EXPECT_EQ(texture->width(), 6);
    EXPECT_EQ(loose.lastAsset()->key(), "Viewtoken: null background gradient");
}

TEST_F(TextureUtilTest, FilterRoomIsAddedRightAndBelowForWhatWouldFallLeftAndAbove) {
    const auto sizeOf = [&](std::vector<BitmapFilter> filters) {
        GradientTextLook look{"primary", 30, {0xFFFFFF}};
        look.filters = std::move(filters);
        auto texture = util.createGradientedText("Tie", look);
        return std::pair{static_cast<int>(texture->width()), static_cast<int>(texture->height())};
    };
    // The size of the text itself depends on the face, so it is measured once without filters, and
    // the cases compare only the difference.
    const auto [width, height] = sizeOf({});
    struct Case {
        const char* name;
        BitmapFilter filter;
        int extraWidth, extraHeight;
    };
    // A blur reaches half its size, cut to whole pixels: 5 reaches 2, 8 reaches 4 and 6 reaches 3.
    // An inner shadow stays within the letters and needs no room.
    const Case cases[] = {
        // Cast 4 down with a blur reaching 2: nothing lies above the letters, so only the 2 on the left count.
        {"a shadow below adds nothing in height", DropShadowFilter{4, 90, 0, 1, 5, 5, 1, 1, false}, 2, 0},
        // Cast 1 down with a blur reaching 4: 3 above and 4 to the left.
        {"a soft shadow adds its top overhang", DropShadowFilter{1, 90, 0, 1, 8, 8, 1, 1, false}, 4, 3},
        {"a glow adds its reach once per side", GlowFilter{0xFF0000, 1, 6, 6, 2, 1}, 3, 3},
        {"an inner shadow adds nothing", DropShadowFilter{2, 90, 0, 1, 4, 4, 1, 1, true}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [w, h] = sizeOf({c.filter});
        EXPECT_EQ(w - width, c.extraWidth);
        EXPECT_EQ(h - height, c.extraHeight);
    }
}

TEST_F(TextureUtilTest, DrawingATextureClearsTheDrawingItWasMadeFrom) {
    auto sprite = TextureUtil::drawSprite(10, 10, {PURPLE});
    // The sprite is only a source for the picture: after the call its drawing items are gone, so
    // it cannot be drawn from a second time. The given name ends up in the key.
    util.createTextureFromVector(*sprite, "panel");
    EXPECT_TRUE(sprite->items().empty());
    EXPECT_EQ(util.lastAsset()->key(), "Viewtoken: popup panel");
}

TEST(BitmapDataUtilsTest, ScalesByTheMagnitudeOfTheFactorToAtLeastOnePixel) {
    Bitmap source(10, 4);
    source.fill({255, 255, 255, 255});
    struct Case {
        double factor;
        int width, height;
    };
    // The source is 10 by 4. A factor of -2 counts as 2 and gives 20 by 8; 0.25 gives 2.5 by 1,
    // cut to 2 by 1; and 0 would give no pixels at all, so each side is raised to 1.
    for (const Case c : {Case{0, 1, 1}, Case{-2, 20, 8}, Case{0.25, 2, 1}, Case{1.5, 15, 6}}) {
        SCOPED_TRACE(c.factor);
        const Bitmap scaled = BitmapDataUtils::scale(source, c.factor, true);
        EXPECT_EQ(scaled.width(), c.width);
        EXPECT_EQ(scaled.height(), c.height);
    }
    // The source is opaque white, so an alpha of 0 shows that nothing of it reaches the single
    // pixel left at factor 0.
    EXPECT_EQ(BitmapDataUtils::scale(source, 0, false).pixel(0, 0).a, 0);
    EXPECT_EQ(source.width(), 10);
}

TEST_F(TextureUtilTest, ABackgroundCoversTheScreenCentredAndCutEvenly) {
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(1000, 500, {10, 20, 30, 255})));
    auto image = ScreenBkgUtil::prepareGpuBkg(texture, 800, 600, "tablet");
    // The larger of the two ratios is taken, so that no edge of the screen stays bare: 800 / 1000
    // = 0.8 and 600 / 500 = 1.2. The picture becomes 1200 by 600, and the 400 too many in width
    // are split evenly, which puts the left edge at -200.
    EXPECT_FLOAT_EQ(image->scaleX(), 1.2f);
    EXPECT_FLOAT_EQ(image->scaleY(), 1.2f);
    EXPECT_EQ(image->blendMode(), BlendMode::None);
    const Rect placed = image->boundsInParent();
    EXPECT_FLOAT_EQ(placed.x, -200);
    EXPECT_FLOAT_EQ(placed.right(), 1000);
    EXPECT_FLOAT_EQ(placed.y, 0);
    EXPECT_FLOAT_EQ(placed.bottom(), 600);

    Bitmap picture(100, 50);
    // The same rule for a plain bitmap: 80 / 100 = 0.8 and 60 / 50 = 1.2 give 120 by 60, with 20
    // cut off on each side. Here the returned bitmap itself has the new size, instead of an image
    // with a scale.
    const auto native = ScreenBkgUtil::prepareNativeBkg(picture, 80, 60);
    EXPECT_EQ(native.bitmap.width(), 120);
    EXPECT_EQ(native.bitmap.height(), 60);
    EXPECT_FLOAT_EQ(native.x, -20);
    EXPECT_FLOAT_EQ(native.y, 0);
}

}  // namespace
}  // namespace rez::test
