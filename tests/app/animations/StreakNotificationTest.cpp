/*
 * Runs streak banners, collected banners and halo bursts in a test layer and checks them at chosen
 * moments. The effects are started and stopped through static calls that hand back no object used
 * here, so the tests read queued() and the layer's children to see what happened. Streak and
 * collected banners wait in one queue and show one at a time; halo bursts are counted by their own
 * class. Time moves only as a test advances it, so the sums of the advances are the timeline that
 * each check relies on.
 */
#include "app/animations/StreakNotification.hpp"

#include "app/animations/CollectedNotification.hpp"
#include "app/animations/StreakNumAnimation.hpp"

#include <nlohmann/json.hpp>

#include "app/animations/EffectRig.hpp"
#include "app/models/vo/CollectionItem.hpp"
#include "app/views/common/collections/CollectionRewardIcon.hpp"
#include "engine/display/Quad.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace rez::test {
namespace {

/// Streak banners in the centred layer, following a counter in a corner of the screen.
class StreakNotificationTest : public EffectRig {
protected:
    void SetUp() override {
        EffectRig::SetUp();
        // The pivot is the middle of the 80 x 80 quad, so (1700, 900) is where its centre lies and
        // a pulse grows it evenly on all sides.
        counter->setPivot(40, 40);
        counter->setPosition(1700, 900);
        stage->addChild(counter);
    }
    void TearDown() override {
        // The banner queue is static and would carry a shown or waiting banner over into the next
        // test. It is emptied before the rig is torn down, while the layer is still there.
        StreakNotification::stopAll();
        EffectRig::TearDown();
    }
    std::shared_ptr<Image> message(std::string_view key = "streak!") {
        return caption("texts-extended-assets", std::string("streak-notification-") + std::string(key));
    }
    /// The banners' holders in the layer, the sparks left out.
    std::vector<Container*> holders() const {
        // A holder is told from a spark by its type alone: a child that is not a Container is
        // passed over. The pointers own nothing and last only as long as the layer keeps the
        // children.
        std::vector<Container*> found;
        for (const auto& child : layer->children())
            if (auto* holder = dynamic_cast<Container*>(child.get())) found.push_back(holder);
        return found;
    }
    // Every child that is not a holder counts as a spark, so the number means something only in
    // tests that put nothing else into the layer.
    std::size_t sparks() const { return layer->numChildren() - holders().size(); }
    /// A won item of the Egyptian album, whose big pictures the banner's tile shows.
    std::shared_ptr<const CollectionItem> wonItem(int number) {
        // The atlas is registered and marked as present before the item goes into a banner,
        // because the tile looks its picture up when it enters the display tree.
        assets.atlases["collections-egypt-big"] = shippedAtlas("collections-egypt-big");
        assets.present.insert("collections-egypt-big");
        auto item = std::make_shared<CollectionItem>(
            nlohmann::json{{"id", "egypt-" + std::to_string(number)}, {"image_token", "egypt-item-" + std::to_string(number)}},
            "egypt");
        // Unlocked here because the caller gets the item as const and could not do it later.
        item->unlock();
        return item;
    }

    std::shared_ptr<Quad> counter = std::make_shared<Quad>(80, 80, 0xF6C23C);
};

// The first banner starts at 0 s, the second is asked for at 0.5 s. At 0.5 + 1.45 = 1.95 s the
// first is still up but fading, at 2.05 s it has given way, and at 4.05 s the second has gone as
// well.
TEST_F(StreakNotificationTest, BannersShowOneAfterAnotherEachForTwoSeconds) {
    StreakNotification::create(context(), message("streak!"), layer, nullptr);
    ASSERT_EQ(holders().size(), 1u);
    Container& first = *holders()[0];
    EXPECT_EQ(first.numChildren(), 5u) << "serpentine, halos, glares, stars and the message";
    // y is the place of the pivot, so the top edge is found by taking pivotY off. In a centred
    // layer the top of the screen lies at minus half its height.
    EXPECT_FLOAT_EQ(first.y() - first.pivotY(), -540) << "its top edge at the top of the screen";
    advance(0.5);
    StreakNotification::create(context(), message("nice!"), layer, nullptr);
    EXPECT_EQ(StreakNotification::queued(), 2u);
    EXPECT_EQ(holders().size(), 1u) << "the second waits";
    advance(1.45);
    // The end of the drift is -540 + 60 = -480; the slack of 5 allows for the last bit of the way.
    EXPECT_NEAR(first.y(), -540 + 30 * 2, 5) << "nearly down where it drifts to";
    EXPECT_LT(first.alpha(), 1) << "fading out from 1.85 s";
    advance(0.1);
    ASSERT_EQ(holders().size(), 1u);
    Container& second = *holders()[0];
    EXPECT_NE(&second, &first);
    EXPECT_TRUE(first.disposed());
    // Children are stacked in the order named above, so index 1 is the halos. This banner was made
    // at 0.5 s and its emitters ran until 1.75 s, before it came on screen at about 2 s.
    const auto* halos = dynamic_cast<const ParticleSystem*>(second.childAt(1));
    ASSERT_TRUE(halos);
    EXPECT_FALSE(halos->emitting()) << "its emitters started when it was made, and emitted for 1.25 s";
    advance(2);
    EXPECT_TRUE(holders().empty());
    EXPECT_EQ(StreakNotification::queued(), 0u);
    EXPECT_FALSE(StreakNotification::tweening());
}

TEST_F(StreakNotificationTest, FortySparksFlyToTheCounterWhichPulsesAndEndsAtItsOwnSize) {
    StreakNotification::create(context(), message(), layer, counter);
    std::size_t mostSparks = 0;
    float largest = 1;
    // 200 steps of 0.01 s cover 2 s, past the last landing. The fine steps are needed to catch the
    // peaks of the spark count and of the scale, since both have fallen back by the end.
    for (int frame = 0; frame < 200; ++frame) {
        frames.advanceTime(0.01);
        mostSparks = std::max(mostSparks, sparks());
        largest = std::max(largest, counter->scaleX());
    }
    // Early sparks may land before the last ones leave, so the most seen at once may lie below
    // forty but never above it.
    EXPECT_GE(mostSparks, 24u);
    EXPECT_LE(mostSparks, 40u);
    EXPECT_GT(largest, 1.1f) << "it pulsed";
    EXPECT_EQ(sparks(), 0u) << "the last landed at 1.75 s";
    EXPECT_FLOAT_EQ(counter->scaleX(), 1);
}

TEST_F(StreakNotificationTest, ACounterOffTheScreenGetsNoSpark) {
    // The counter keeps its position and size and loses only its parent, so that alone must hold
    // the sparks back.
    counter->removeFromParent();
    StreakNotification::create(context(), message(), layer, counter);
    advance(1);
    EXPECT_EQ(sparks(), 0u);
}

TEST_F(StreakNotificationTest, StopAllEndsTheShownAndTheWaitingShowingNone) {
    auto image = message();
    StreakNotification::create(context(), image, layer, counter);
    StreakNotification::create(context(), message("wow!"), layer, counter);
    StreakNotification::create(context(), message("perfect"), layer, counter);
    advance(0.5);
    StreakNotification::stopAll();
    // Looked at with no frame in between: neither of the two waiting banners may have moved up
    // into the place of the stopped one.
    EXPECT_TRUE(holders().empty());
    EXPECT_EQ(StreakNotification::queued(), 0u);
    EXPECT_FALSE(image->disposed()) << "the message stays the caller's";
    EXPECT_EQ(image->parent(), nullptr);
    // Sparks already on their way are not withdrawn by stopAll. This second lets them land and
    // lets the counter's last pulse run out, so its scale can be checked.
    advance(1);
    EXPECT_EQ(sparks(), 0u) << "those in flight landed";
    EXPECT_FLOAT_EQ(counter->scaleX(), 1);
}

TEST_F(StreakNotificationTest, AMessageGivenToASecondBannerMovesToIt) {
    auto image = message();
    StreakNotification::create(context(), image, layer, nullptr);
    Container* shown = holders()[0];
    StreakNotification::create(context(), image, layer, nullptr);
    // A display object has one parent at a time, so joining the second banner takes the picture
    // out of the first, even though the second is still waiting.
    EXPECT_FALSE(shown->contains(image.get())) << "the shown banner goes on without its text";
    advance(2.05);
    ASSERT_EQ(holders().size(), 1u);
    EXPECT_TRUE(holders()[0]->contains(image.get()));
}

TEST_F(StreakNotificationTest, ACollectedBannerWaitsInTheSameQueueAndShowsTheItemsTileRightOfItsText) {
    StreakNotification::create(context(), message(), layer, nullptr);
    auto image = message("collected!");
    CollectedNotification::create(context(), image, "game", wonItem(3), layer, counter);
    EXPECT_EQ(holders().size(), 1u) << "it waits";
    advance(2.05);
    ASSERT_EQ(holders().size(), 1u);
    Container& holder = *holders()[0];
    ASSERT_TRUE(holder.contains(image.get()));
    // The tile is added last and therefore drawn above the text. The cast gives null for any other
    // type, which the next line catches before the tile is used.
    auto* tile = dynamic_cast<CollectionRewardIcon*>(holder.childAt(holder.numChildren() - 1));
    ASSERT_TRUE(tile) << "on top of the holder's children";
    EXPECT_EQ(tile->collectionItem()->id(), "egypt-3");
    ASSERT_TRUE(tile->picture()) << "built as it entered the display tree";
    EXPECT_EQ(tile->picture()->texture(), assets.atlases["collections-egypt-big"]->find("egypt-item-3_big"));
    const Rect bounds = tile->boundsInParent();
    // The holder moves left by a quarter of the gap plus the tile's width. With the gap of 100, a
    // tile 200 wide would give -(100 + 200) * 0.25 = -75.
    EXPECT_FLOAT_EQ(holder.x(), -(50 * 2 + tile->width()) * 0.25f);
    EXPECT_NEAR(bounds.x + bounds.width / 2, image->width() + 50 * 2, 0.01) << "its centre beyond the text";
    EXPECT_NEAR(bounds.y + bounds.height / 2, image->height() / 2, 0.01) << "level with the text's centre";
    // Held weakly so that the test does not keep the tile alive itself; being freed and being
    // disposed both count as gone.
    const std::weak_ptr<DisplayObject> gone = tile->self();
    advance(2);
    EXPECT_TRUE(gone.expired() || gone.lock()->disposed()) << "it goes with the banner";
}

TEST_F(StreakNotificationTest, AHaloBurstTakesItsObjectsPlaceFollowsItAndGivesWayToTheNext) {
    auto figure = std::make_shared<Quad>(60, 60, 0xF6C23C);
    layer->addChild(figure);
    StreakNumAnimation::create(context(), layer, figure);
    StreakNumAnimation::create(context(), layer, figure);
    // Both bursts are for the same figure, so one shows while the other waits for its turn.
    ASSERT_EQ(StreakNumAnimation::queued(), 2u);
    EXPECT_EQ(layer->childAt(layer->numChildren() - 1), figure.get()) << "the figure on top of its halos";
    // Moved after the burst was made: the emitter can stand at x = 120 a moment later only if it
    // follows the figure.
    figure->setPosition(120, -80);
    advance(0.2);
    const auto* emitter = dynamic_cast<const ParticleSystem*>(layer->childAt(layer->numChildren() - 2));
    ASSERT_TRUE(emitter);
    EXPECT_FLOAT_EQ(emitter->x(), 120);
    // 0.2 + 1.85 = 2.05 s after the start the first burst is over. The two children left are the
    // figure and the emitter of the second burst.
    advance(1.85);
    EXPECT_EQ(StreakNumAnimation::queued(), 1u);
    EXPECT_EQ(layer->numChildren(), 2u) << "the next burst shows";
    StreakNumAnimation::remove();
    EXPECT_EQ(StreakNumAnimation::queued(), 0u);
    EXPECT_EQ(layer->numChildren(), 1u);
    // Called once more with nothing queued, which has to pass without effect.
    StreakNumAnimation::remove();
}

// A streak banner in its cloud sending sparks to the counter, into build/test/showcase/streak-notification-<moment>.png.
TEST_F(StreakNotificationTest, Picture) {
    StreakNotification::create(context(), message("perfect"), layer, counter);
    advance(0.3);
    picture("streak-notification-start");
    // The second picture is taken at 0.3 + 0.6 = 0.9 s, with sparks in the air.
    advance(0.6);
    picture("streak-notification-sparks");
}

}  // namespace
}  // namespace rez::test

namespace rez::test {
namespace {

// A collected banner with an item's tile beside its text, and a halo burst behind a streak figure, into
// build/test/showcase/collected-notification.png.
TEST_F(StreakNotificationTest, PictureOfTheCollectedBannerAndTheHaloBurst) {
    CollectedNotification::create(context(), message("collected!"), "game", wonItem(5), layer, counter);
    auto figure = caption("texts-extended-assets", "streak-notification-wow!");
    figure->setPivot(figure->width() / 2, figure->height() / 2);
    figure->setScale(0.5f);
    figure->setPosition(0, 250);
    layer->addChild(figure);
    StreakNumAnimation::create(context(), layer, figure);
    advance(0.6);
    // The banner and its sparks share the layer here, so the figure's index is looked up afresh;
    // the child just below it is its emitter.
    const auto* halos = dynamic_cast<const ParticleSystem*>(layer->childAt(layer->childIndex(figure.get()).value() - 1));
    ASSERT_TRUE(halos);
    EXPECT_GT(halos->numParticles(), 3u);
    picture("collected-notification");
    // TearDown stops the banners by name but not the bursts, so this test ends its own.
    StreakNumAnimation::remove();
}

}  // namespace
}  // namespace rez::test
