/*
 * Follows result banners through their entry, skipping, replacement and removal, reading position,
 * scale and alpha off the holder as time is advanced. ResultNotification keeps one current banner
 * that is reached statically, so the tests share that state and TearDown has to clear it. The
 * tutorial variant stays out of that slot and ends with its popup instead.
 */
#include "app/animations/ResultNotification.hpp"

#include "app/animations/EffectRig.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace rez::test {
namespace {

/// Result banners in the centred layer, the message centred 20 design pixels above its origin as the scenes place it.
class ResultNotificationTest : public EffectRig {
protected:
    void TearDown() override {
        // The current banner would otherwise outlive the test and be found by the next one. It
        // goes before the rig that it draws with.
        if (auto current = ResultNotification::notification()) current->remove();
        EffectRig::TearDown();
    }
    std::shared_ptr<Image> winner() {
        auto image = caption("texts-assets", "winner");
        // With the pivot at its middle, the image is placed and scaled about its centre.
        image->setPivot(image->width() / 2, image->height() / 2);
        image->setY(-40);
        return image;
    }
};

TEST_F(ResultNotificationTest, ABannerFadesInGlidesAndRisesToItsPlaceOnTheScenesTime) {
    auto banner = ResultNotification::create(context(), winner(), layer, true, 0.8);
    const Container& holder = *banner->holder();
    EXPECT_EQ(layer->childAt(0), &holder) << "under everything the scene shows";
    // The message and three more children; a banner made with false in place of true has the
    // message alone.
    EXPECT_EQ(holder.numChildren(), 4u);
    advance(0.2);
    EXPECT_FLOAT_EQ(holder.alpha(), 1);
    advance(1.4);
    // At 1.6 s the glide has brought it to about -50. By 2.05 s it has risen to -0.3 * 1080 =
    // -324.
    EXPECT_NEAR(holder.y(), -50, 0.5);
    advance(0.45);
    EXPECT_FLOAT_EQ(holder.y(), -0.3f * 1080);
    EXPECT_FLOAT_EQ(holder.scaleX(), 0.9f);
    EXPECT_TRUE(banner->emitters().front()->emitting()) << "its particles go on for 9 s";
}

TEST_F(ResultNotificationTest, SkippingJumpsToTheEndPlaceAndKeepsTheAlphaReached) {
    auto banner = ResultNotification::create(context(), winner(), layer, false, 0.8);
    EXPECT_EQ(banner->holder()->numChildren(), 1u) << "only the message";
    frames.advanceTime(0.1);
    ResultNotification::notification()->removeTween();
    EXPECT_FLOAT_EQ(banner->holder()->y(), -0.3f * 1080);
    EXPECT_FLOAT_EQ(banner->holder()->scaleX(), 0.9f);
    // The fade has not reached 1 yet, so this value shows that the skip stopped it and did not
    // finish it. The further second below shows that nothing resumes it.
    EXPECT_NEAR(banner->holder()->alpha(), 0.875, 0.01);
    advance(1);
    EXPECT_NEAR(banner->holder()->alpha(), 0.875, 0.01);
}

TEST_F(ResultNotificationTest, ANewBannerLeavesTheEarlierOneWhereItIsAndRemovesOnlyItself) {
    auto earlier = ResultNotification::create(context(), winner(), layer, true);
    auto message = winner();
    auto later = ResultNotification::create(context(), message, layer, true);
    EXPECT_EQ(ResultNotification::notification(), later);
    ResultNotification::notification()->remove();
    // The slot becomes empty; it does not fall back to the earlier banner, which is still on the
    // layer.
    EXPECT_EQ(ResultNotification::notification(), nullptr);
    EXPECT_TRUE(later->holder()->disposed());
    EXPECT_TRUE(later->emitters().empty());
    // A texture that does not own its GPU memory has none to release, so either state passes.
    EXPECT_TRUE(message->texture()->released() || !message->texture()->ownsGpu()) << "its texture is let go";
    EXPECT_EQ(layer->numChildren(), 1u);
    EXPECT_EQ(layer->childAt(0), earlier->holder().get());
    // TearDown reaches only the current banner, so this one has to be removed by hand.
    earlier->remove();
}

TEST_F(ResultNotificationTest, ATutorialBannerShowsAtOnceStandsStillAndGoesWithItsPopup) {
    auto popup = std::make_shared<Container>();
    stage->addChild(popup);
    auto banner = TutorialResultNotification::create(context(), winner(), popup, true);
    EXPECT_FLOAT_EQ(banner->holder()->alpha(), 1);
    EXPECT_EQ(ResultNotification::notification(), nullptr) << "never the current banner";
    advance(1);
    EXPECT_FLOAT_EQ(banner->holder()->y(), 0);
    const auto stars = banner->emitters().back();
    // There must be particles now, or the zero after the popup's removal would prove nothing.
    EXPECT_GT(stars->numParticles(), 0u);
    popup->removeFromParent(true);
    advance(0.1);
    EXPECT_EQ(stars->numParticles(), 0u) << "its particles stopped with the popup";
}

// The victory banner at the middle of its glide and at its place, into build/test/showcase/result-notification-<moment>.png.
TEST_F(ResultNotificationTest, Picture) {
    // Pictures at 1 s and 2.5 s; TearDown removes the banner.
    ResultNotification::create(context(), winner(), layer, true, 0.8);
    advance(1);
    picture("result-notification-glide");
    advance(1.5);
    picture("result-notification-end");
}

}  // namespace
}  // namespace rez::test
