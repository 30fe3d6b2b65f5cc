/*
 * Runs adverts through LocalVideoAds and checks which notices reach a listener, and in what order.
 * After `start` and `play` the test advances a manual clock, by zero if need be, so that waiting
 * notices come out; after a button press it looks at once. The fixture finds the sheet's buttons
 * by label and touches them through a real Stage, while Notices turns each event into a word in
 * `heard`.
 */
#include "standins/LocalVideoAds.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ReleasePool.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "support/Faces.hpp"

namespace rez {
namespace {

constexpr float WIDTH = 1280;
constexpr float HEIGHT = 720;

/// Hears the network's notices as the game's video service does, in order.
struct Notices : Owner {
    explicit Notices(IVideoAds& ads) {
        ads.events().listen(*this, VideoAdEvent::PLAYABLE,
                            [this](const VideoAdPlayability& p) { heard.push_back(p.playable ? "playable" : "not playable"); });
        ads.events().listen(*this, VideoAdEvent::STARTED, [this] { heard.emplace_back("started"); });
        ads.events().listen(*this, VideoAdEvent::FINISHED,
                            [this](const VideoAdEnd& end) { heard.push_back(end.successfulView ? "watched" : "not watched"); });
    }
    std::vector<std::string> heard;
};

class LocalVideoAdsTest : public ::testing::Test {
protected:
    void SetUp() override { test::registerFaces(); }
    void TearDown() override { ReleasePool::drain(); }

    // The asserts here end only this helper: after a missing sheet or button the calling test goes
    // on.
    void press(const std::string& label) {
        ASSERT_NE(ads.sheet(), nullptr) << label;
        const std::shared_ptr<DisplayObject> button = ads.sheet()->button(label);
        ASSERT_NE(button, nullptr) << label;
        // The bounds are taken in the stage's coordinates because the stage gets the touch: a
        // button at x 100, 40 wide, is touched at x 120.
        const Rect area = button->bounds(stage.get());
        const Point middle{area.x + area.width / 2, area.y + area.height / 2};
        stage->processTouch(1, TouchPhase::Began, middle, time += 0.1);
        stage->processTouch(1, TouchPhase::Ended, middle, time += 0.1);
    }

    ManualWallClock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(WIDTH, HEIGHT);
    // Built from the clock and stage above and listened to by `notices` below, so these members
    // must keep their order.
    LocalVideoAds ads{clock, *stage, WIDTH, HEIGHT};
    Notices notices{ads};
    double time = 0;
};

// Each ending of the sheet is told after the start; a broken-off advert leaves none to play for a while.
TEST_F(LocalVideoAdsTest, EachEndingIsToldAfterTheStartAndABrokenAdvertTakesAWhileToReplace) {
    EXPECT_TRUE(ads.start({}).has_value()) << "the network needs its ids";
    ASSERT_FALSE(ads.start({"ios", "android"}).has_value());
    EXPECT_TRUE(notices.heard.empty()) << "never during the call";
    clock.advance(0);
    ASSERT_TRUE(ads.isAdPlayable());

    // The failed ending stays last, since it leaves no advert for a further round to play.
    const std::pair<const char*, const char*> endings[] = {{LocalVideoAds::WATCHED, "watched"},
                                                           {LocalVideoAds::CLOSED_EARLY, "not watched"},
                                                           {LocalVideoAds::FAILED, "not watched"}};
    for (const auto& [label, told] : endings) {
        SCOPED_TRACE(label);
        notices.heard.clear();
        ads.play({true, "17:tx"});
        EXPECT_FALSE(ads.isAdPlayable()) << "one advert at a time";
        // A second play during an advert must change nothing: `lastUserTag` is still the first tag
        // below.
        ads.play({true, "17:other"});
        clock.advance(0);
        press(label);
        // At least two, as the failed ending adds "not playable" after them.
        ASSERT_GE(notices.heard.size(), 2u);
        EXPECT_EQ(notices.heard[0], "started");
        EXPECT_EQ(notices.heard[1], told);
        EXPECT_EQ(ads.sheet(), nullptr);
        EXPECT_EQ(ads.lastUserTag(), "17:tx");
    }
    EXPECT_EQ(notices.heard.back(), "not playable");
    EXPECT_FALSE(ads.isAdPlayable());
    clock.advance(LocalVideoAds::RELOAD_MS);
    EXPECT_TRUE(ads.isAdPlayable());
    EXPECT_EQ(notices.heard.back(), "playable");
}

}  // namespace
}  // namespace rez
