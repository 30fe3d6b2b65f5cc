/*
 * Drives a reward tile for one collection item through its picture's flight, a skipped flight, the
 * fade-in and the case of an unloaded atlas. The fixture hangs each tile on the rig's stage at a
 * fixed point and counts its finish events in one shared counter. Tests then move the clock with
 * advance() and read positions, scales and alphas between the stages. Because nothing moves
 * without advance(), the figures checked depend on the sum of the steps made so far.
 */
#include "app/views/common/collections/CollectionRewardIcon.hpp"

#include "app/views/common/collections/CollectionRig.hpp"
#include "engine/display/Image.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/support/LogRecorder.hpp"

namespace rez::test {
namespace {

class CollectionRewardIconTest : public CollectionRig {
protected:
    // The position is fixed before the tile joins the stage, so a stage point turns into a tile
    // point by subtracting (200, 540). A texture the tile needs must be in `assets` before this
    // call, since the tile is built within it.
    std::shared_ptr<CollectionRewardIcon> tile(std::shared_ptr<const CollectionItem> shown, bool result = false) {
        auto made = std::make_shared<CollectionRewardIcon>("album", std::move(shown), result);
        made->setPosition(200, 540);
        made->listen(watcher, CollectionRewardIcon::ICON_ANIMATION_FINISHED, [this] { ++landed; });
        stage->addChild(made);
        return made;
    }

    // Owns the listeners, whose lambdas capture the fixture. As a member of the derived class it
    // is destroyed before the rig's own members.
    Owner watcher;
    int landed = 0;
};

TEST_F(CollectionRewardIconTest, ThePictureSwellsFliesToTheStagePointAndVanishesThenReportsOnce) {
    auto shown = tile(item(3, true));
    const auto& picture = *shown->picture();
    EXPECT_EQ(picture.texture(), assets.atlases["collections-egypt-big"]->find("egypt-item-3_big"));
    EXPECT_FLOAT_EQ(picture.scaleX(), 0.5f);
    EXPECT_EQ(shown->numChildren(), 2u) << "backing and picture, without the caption";
    EXPECT_FALSE(shown->sparkles());

    // The flight has three stages: the picture swells in place from 0.5 to 0.6 in the first half
    // second, travels for one second while shrinking back to 0.5, then shrinks to 0.1 and fades
    // out.
    shown->moveIconToGlobalPoint({1200, 300});
    advance(0.5);
    EXPECT_NEAR(picture.scaleX(), 0.6, 1e-3);
    EXPECT_NEAR(picture.x(), 0, 1e-3);
    advance(1);
    // 1200 - 200 = 1000 across, and 300 - 540 = -240 down.
    EXPECT_NEAR(picture.x(), 1000, 1e-2) << "the stage point in the tile's space";
    EXPECT_NEAR(picture.y(), -240, 1e-2);
    EXPECT_NEAR(picture.scaleX(), 0.5, 1e-3);
    EXPECT_EQ(landed, 0);
    // The clock now stands at 2.05 s, just past the end of the last stage.
    advance(0.55);
    EXPECT_NEAR(picture.scaleX(), 0.1, 1e-3);
    EXPECT_FLOAT_EQ(picture.alpha(), 0);
    EXPECT_EQ(landed, 1);
    advance(2);
    EXPECT_EQ(landed, 1);
}

TEST_F(CollectionRewardIconTest, TheResultFormSaysWhatWasWonUnderSparklesThatStayWhenThePictureFlies) {
    // The two captions as the run-time atlas holds them, each with its wide transparent margin.
    auto captions = std::make_shared<TextureAtlas>(Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(400, 400))),
                                                   "texts-extended-assets");
    // The two regions lie one above the other in the 400 by 400 bitmap, the second starting at y =
    // 200.
    captions->addRegion("you got a", Rect{0, 0, 340, 200});
    captions->addRegion("collectible item!", Rect{0, 200, 400, 200});
    assets.atlases["texts-extended-assets"] = captions;
    auto shown = tile(item(2, true), true);
    ASSERT_EQ(shown->numChildren(), 5u) << "backing, picture, two lines and the sparkles";
    const Rect backing = shown->childAt(0)->boundsInParent();
    const Rect first = shown->childAt(2)->boundsInParent();
    const Rect second = shown->childAt(3)->boundsInParent();
    EXPECT_FLOAT_EQ(first.y + first.height / 2, backing.bottom() - 30) << "15 design pixels above the backing's foot";
    // The second line's middle lies above the first line's foot, so the two boxes overlap by
    // design; their transparent margins allow it.
    EXPECT_FLOAT_EQ(second.y + second.height / 2, first.bottom() - 60);
    ASSERT_TRUE(shown->sparkles());
    EXPECT_FLOAT_EQ(shown->sparkles()->config().sourcePositionVariance.x, 0.4f * std::max(first.width, second.width));
    EXPECT_NEAR(shown->sparkles()->y(), first.y + 0.1f * (second.bottom() - first.y), 1e-3);
    shown->moveIconToGlobalPoint({1200, 300});
    advance(2.1);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(shown->sparkles()->emitting()) << "only the picture flies";
    EXPECT_FLOAT_EQ(shown->childAt(2)->alpha(), 1);
}

TEST_F(CollectionRewardIconTest, ASkippedFlightHidesThePictureAndReportsNothing) {
    auto shown = tile(item(1, true));
    shown->moveIconToGlobalPoint({1200, 300});
    // 0.7 s is past the swell and 0.2 s into the travel, so there is a movement to cut short.
    advance(0.7);
    shown->skipAnimation();
    // Read after the skip: if the travel were still running, x would change during the next two
    // seconds.
    const float x = shown->picture()->x();
    advance(2);
    EXPECT_FLOAT_EQ(shown->picture()->alpha(), 0);
    EXPECT_FLOAT_EQ(shown->picture()->x(), x);
    EXPECT_EQ(landed, 0);

    // Leaving in mid-flight ends the flight too.
    auto gone = tile(item(2, true));
    gone->moveIconToGlobalPoint({1200, 300});
    advance(0.7);
    gone->removeFromParent();
    advance(2);
    EXPECT_EQ(landed, 0);
}

TEST_F(CollectionRewardIconTest, TheFadeInRunsOnceAndOnlyTheFirstTime) {
    auto shown = tile(item(4, true));
    shown->setAlpha(0);
    shown->showWithAnimation();
    advance(0.25);
    shown->showWithAnimation();
    // The first fade is 0.55 s old here. Had the second call restarted it, just 0.3 s would have
    // run and the alpha would still be below 1.
    advance(0.3);
    EXPECT_FLOAT_EQ(shown->alpha(), 1);
    shown->setAlpha(0.2f);
    shown->showWithAnimation();
    advance(1);
    EXPECT_FLOAT_EQ(shown->alpha(), 0.2f);
}

TEST_F(CollectionRewardIconTest, AnItemWithoutItsBigPictureIsLoggedAndItsTileStaysEmptyAndStill) {
    LogRecorder log;
    // The item keeps its Egyptian id and image token; the location token alone sends the search to
    // the Greek atlas.
    auto greek = tile(item(1, true, "japanese"));
    EXPECT_EQ(greek->numChildren(), 0u) << "a Japanese location's items lie in the Greek atlas, not loaded here";
    EXPECT_TRUE(
        log.contains("Wrong collection icon image token for icon id egypt-1  imageToken egypt-item-1   atlasName "
                     "collections-greek-big"))
        << log.all();
    // With no picture to move, both calls must return without failing and without a finish event.
    greek->moveIconToGlobalPoint({10, 10});
    greek->skipAnimation();
    advance(3);
    EXPECT_EQ(landed, 0);
}

}  // namespace
}  // namespace rez::test
