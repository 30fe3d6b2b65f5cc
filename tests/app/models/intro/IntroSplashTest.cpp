/*
 * Checks the splash pictures scaled for a screen, and the native and GPU splashes composed of
 * them. Each test first initialises the one shared IntroAssetsModel for its screen, because the
 * factories take no pictures as arguments and the model keeps its state from one test to the next.
 * Pictures are then recognised in a splash by the identity of their bitmap, and their places are
 * compared with rows and widths computed from the design size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/models/intro/IntroAssetsModel.hpp"
#include "app/models/intro/IntroGpuAssetsModel.hpp"
#include "app/models/intro/IntroGpuFactory.hpp"
#include "app/models/intro/IntroNativeFactory.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/NativeSprite.hpp"
#include "engine/display/Texture.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "support/Faces.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

/// The splash pictures scaled for a screen from the atlas the build embedded, and the splashes built of them.
class IntroSplashTest : public test::QuietLogTest {
protected:
    // The caption is lettered in the game's faces, whichever test ran before.
    IntroSplashTest() { test::registerFaces(); }

    // The design size, 2048 x 1536, is the same throughout; a screen of exactly that size has
    // scale 1.
    void screen(double width, double height) { ASSERT_TRUE(model().init(width, height, 2048, 1536, folders)); }
    static IntroAssetsModel& model() { return IntroAssetsModel::getInstance(); }
    static const IntroAssetsModel::Pictures& pictures() { return model().pictures(); }

    /// Where the native splash puts a picture, by the picture itself.
    static std::optional<NativeSprite::Child> placeOf(const NativeSprite& sprite, const std::shared_ptr<const Bitmap>& picture) {
        // Compares pointers and not pixels, so it finds the very bitmap the model holds. For a
        // picture used several times, such as the tile, it gives the first one; a picture that was
        // not placed gives nothing.
        for (const NativeSprite::Child& child : sprite.children())
            if (child.bitmap == picture) return child;
        return std::nullopt;
    }

    test::TempFolder storage;
    AppFolders folders{AppFolders::programFolder(), storage.path()};
};

// The scale is the smaller of the two ratios to the design: for 1920 x 1080 that is min(0.9375,
// 0.703125) = 0.703125. The logo's row follows this scale, 244 * 0.703125 = 171, while the frame
// and glass rows match 0.8 and 0.83 of the height, 864 and 896, all cut to whole pixels.
TEST_F(IntroSplashTest, TheDesignFitsTheScreenAndTheLogoAndBarKeepTheirRows) {
    struct Case {
        int width, height;
        double scale;
        float logoTop, frameTop, glassTop;
    };
    for (const Case& c : {Case{2048, 1536, 1, 244, 1228, 1274}, Case{1920, 1080, 0.703125, 171, 864, 896},
                          Case{1280, 720, 0.46875, 114, 576, 597}, Case{1136, 640, 0.416667, 101, 512, 531}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        screen(c.width, c.height);
        EXPECT_NEAR(model().scale(), c.scale, 1e-6);
        // Sizes are cut and not rounded: 1400 * 0.703125 = 984.375 gives 984.
        EXPECT_EQ(pictures().logoRezavovovTindel->width(), static_cast<int>(1400 * model().scale()));
        EXPECT_EQ(pictures().preloaderBackground->width(), static_cast<int>(1230 * model().scale()));

        const auto splash = IntroNativeFactory::getIntro(c.width, c.height);
        const auto logo = placeOf(*splash, pictures().logoRezavovovTindel);
        ASSERT_TRUE(logo);
        EXPECT_EQ(logo->y, c.logoTop);
        // The logo sits 16 design pixels left of the centre. On 1920 x 1080 that is (1920 - 984) /
        // 2 - 11.25 = 456.75, cut to 456.
        EXPECT_EQ(logo->x, static_cast<int>((c.width - logo->width) / 2 - 16 * model().scale()));
        EXPECT_TRUE(logo->smoothing);
        EXPECT_EQ(placeOf(*splash, pictures().preloaderBackground)->y, c.frameTop);
        EXPECT_EQ(placeOf(*splash, pictures().preloaderGlass)->y, c.glassTop);
    }
}

// The bar's pictures are drawn to fit one another: the fill and the glass lie 65 design pixels inside the frame
// and are centred on it too, so the native splash, which centres each, and the GPU bar, which offsets them, agree.
TEST_F(IntroSplashTest, TheBarsPicturesFitEachOtherAtTheDesignSize) {
    // At the design size nothing is scaled, so the measures below are the pictures' own.
    screen(2048, 1536);
    const auto splash = IntroNativeFactory::getIntro(2048, 1536);
    const auto frame = placeOf(*splash, pictures().preloaderBackground);
    const auto glass = placeOf(*splash, pictures().preloaderGlass);
    EXPECT_EQ(glass->x - frame->x, 65);
    EXPECT_EQ(pictures().preloaderFull->width(), pictures().preloaderGlass->width());
    EXPECT_EQ(pictures().preloaderFull->height(), pictures().preloaderGlass->height());
    // 46 is the distance between the two rows at this size, 1274 for the glass less 1228 for the
    // frame.
    EXPECT_GE(pictures().preloaderBackground->height(), 46 + pictures().preloaderGlass->height()) << "the glass lies inside";
    EXPECT_LE(frame->y + frame->height, 1536 - pictures().borderBottom->height()) << "the frame clears the bottom edge";
    EXPECT_EQ(pictures().preloaderClosing->height(), pictures().preloaderFull->height());
}

TEST_F(IntroSplashTest, TheFrameAndTilesCoverTheScreenWhateverItsShape) {
    screen(1920, 1080);
    const auto splash = IntroNativeFactory::getIntro(1920, 1080, false);
    const int tile = pictures().backgroundTile->width();
    int tiles = 0;
    for (const NativeSprite::Child& child : splash->children()) tiles += child.bitmap == pictures().backgroundTile ? 1 : 0;
    // Whole-number division rounded up, so that the last column and row reach past the edge: a
    // tile of 500 would need (1920 + 499) / 500 = 4 columns. The tile's width serves for both
    // directions.
    EXPECT_EQ(tiles, ((1920 + tile - 1) / tile) * ((1080 + tile - 1) / tile));
    // Tiles, four corners, four edges and the logo: no bar, no caption.
    EXPECT_EQ(splash->children().size(), static_cast<std::size_t>(tiles) + 9);

    const auto top = placeOf(*splash, pictures().borderTop);
    const auto right = placeOf(*splash, pictures().borderRight);
    // The edges run between the corners, so each is the screen's side less two corners, and a
    // corner at the far side starts one corner's width before the end.
    const float corner = static_cast<float>(pictures().borderLeftTop->width());
    EXPECT_EQ(top->x, corner);
    EXPECT_EQ(top->width, 1920 - 2 * corner);
    EXPECT_EQ(right->x, 1920 - right->width);
    EXPECT_EQ(right->height, 1080 - 2 * corner);
    EXPECT_EQ(placeOf(*splash, pictures().borderRightBottom)->y, 1080 - corner);
    EXPECT_TRUE(splash->cacheAsBitmap());
}

TEST_F(IntroSplashTest, TheCaptionTakesTheGlasssRowAtAWholeScale) {
    screen(1920, 1080);
    const auto measured = [](double sf) {
        // The caption is the last child because it is drawn over the rest. The child is returned
        // as a copy, since the splash it belongs to is not kept.
        return IntroNativeFactory::getIntro(1920, 1080, false, std::string("Loading..."), sf)->children().back();
    };
    const NativeSprite::Child whole = measured(1);
    // 1080 * 0.83 = 896.4 gives 896, the same row as the glass on this screen: the caption stands
    // where the bar would be.
    EXPECT_EQ(whole.y, static_cast<int>(1080 * 0.83));
    EXPECT_EQ(whole.x, static_cast<int>((1920 - whole.width) / 2));
    EXPECT_EQ(measured(1.5).width, whole.width) << "a fractional scale is cut";
    EXPECT_EQ(measured(2.7).width, measured(2).width);
    EXPECT_LT(measured(0.83).width, whole.width / 4) << "below 1 the scale is 0: next to nothing is drawn, and nothing fails";
    EXPECT_EQ(IntroNativeFactory::getIntro(1920, 1080, false, std::string())->children().size(),
              IntroNativeFactory::getIntro(1920, 1080, false)->children().size())
        << "an empty caption draws nothing";
}

// The scale here is 6 / 1536, about 0.004, so a small picture's size would be cut to 0. Sizes are
// held to at least 1 because the splashes are built from these bitmaps.
TEST_F(IntroSplashTest, ATinyScreenStillGetsAPixelOfEachPicture) {
    screen(8, 6);
    pictures().forEach([](std::string_view name, const std::shared_ptr<const Bitmap>& picture) {
        EXPECT_GE(picture->width(), 1) << name;
        EXPECT_GE(picture->height(), 1) << name;
    });
    EXPECT_EQ(pictures().preloaderClosing->width(), 1);
}

TEST_F(IntroSplashTest, PicturesThatCannotBeReadAreBlankAndSaySo) {
    // The empty temporary folder stands in for the program folder as well, so there is no atlas to
    // find. init() reports failure but still leaves one-pixel blanks in place of null pictures.
    const AppFolders nowhere{storage.path(), storage.path()};
    EXPECT_FALSE(model().init(1920, 1080, 2048, 1536, nowhere));
    EXPECT_EQ(pictures().logoRezavovovTindel->width(), 1);
    EXPECT_NE(IntroNativeFactory::getIntro(1920, 1080), nullptr) << "a splash can still be built";
    // Reading the captured text also ends the capture that the fixture began, so a new one is
    // started straight after for the fixture to end.
    const std::string log = ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    EXPECT_NE(log.find("the embedded splash pictures"), std::string::npos) << log;
}

TEST_F(IntroSplashTest, PicturesReadAheadServeOnlyTheSizesTheyWereReadFor) {
    // Read ahead where nothing can be read: the start that asks for these sizes gets the blanks, and the error is
    // told by that start, on its own thread.
    const AppFolders nowhere{storage.path(), storage.path()};
    model().readAhead(1920, 1080, 2048, 1536, nowhere);
    EXPECT_FALSE(model().init(1920, 1080, 2048, 1536, nowhere));
    EXPECT_EQ(pictures().logoRezavovovTindel->width(), 1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    EXPECT_NE(log.find("the embedded splash pictures"), std::string::npos) << log;

    // Read ahead for another screen: a start of its own sizes reads them itself.
    model().readAhead(1920, 1080, 2048, 1536, nowhere);
    // Had the pictures read ahead been used, the logo would be a blank one pixel wide. The wider
    // logo and the scale 720 / 1536 = 0.46875 show that this start read its own.
    screen(1280, 720);
    EXPECT_DOUBLE_EQ(model().scale(), 720.0 / 1536) << "the height decides on this screen";
    EXPECT_GT(pictures().logoRezavovovTindel->width(), 1);
}

TEST_F(IntroSplashTest, TheGpuSplashPutsEveryPictureWhereTheNativeOneDid) {
    screen(1920, 1080);
    const IntroGpuFactory factory;
    const auto native = IntroNativeFactory::getIntro(1920, 1080, false);
    const auto gpu = factory.getIntro(1920, 1080);
    const IntroGpuAssetsModel::Textures& textures = factory.textures().textures();
    // The GPU splash is the background, the four corners, the four edges and the logo, in the native order.
    ASSERT_EQ(gpu->numChildren(), 10u);
    // The order is that of the GPU splash's children after the background, so natives[i] belongs
    // to child i + 1. Changing the order in which the splash adds its pictures means changing it
    // here too.
    const std::shared_ptr<const Bitmap> natives[] = {
        pictures().borderLeftTop,     pictures().borderLeftBottom, pictures().borderRightTop,
        pictures().borderRightBottom, pictures().borderTop,        pictures().borderLeft,
        pictures().borderBottom,      pictures().borderRight,      pictures().logoRezavovovTindel};
    for (std::size_t i = 0; i < std::size(natives); ++i) {
        SCOPED_TRACE(i);
        const DisplayObject& placed = *gpu->childAt(i + 1);
        const auto expected = placeOf(*native, natives[i]);
        // The native places may hold fractions, so they are cut to whole pixels before the
        // comparison.
        EXPECT_EQ(placed.x(), static_cast<int>(expected->x));
        EXPECT_EQ(placed.y(), static_cast<int>(expected->y));
        EXPECT_EQ(placed.width(), static_cast<int>(expected->width));
        EXPECT_EQ(placed.height(), static_cast<int>(expected->height));
    }
    EXPECT_EQ(textures.logoRezavovovTindel->width(), pictures().logoRezavovovTindel->width());
    const float tile = textures.backgroundTile->width();
    // The background is one object as wide as its whole tiles, and so may reach beyond the screen:
    // the width is rounded up to a multiple of the tile.
    EXPECT_EQ(gpu->childAt(0)->width(), std::ceil(1920 / tile) * tile) << "whole tiles, as many as the native splash";
}

}  // namespace
}  // namespace rez
