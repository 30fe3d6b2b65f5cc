/*
 * Checks streams that send particles one by one from a list of start points to a list of end
 * points inside a container. A stream adds one particle per interval, lets each fly for the given
 * time and raises a completion event on its container once it ends. Running streams are kept
 * statically and counted by running(), so they have to be removed between tests. A callback hangs
 * on the next completion in its container and not on its own stream, which several checks depend
 * on.
 */
#include "app/animations/StreamAnimation.hpp"

#include "app/animations/EffectRig.hpp"
#include "platform/events/AnimationEvent.hpp"

namespace rez::test {
namespace {

using Points = StreamAnimation::Points;

// The list is shared, so a test that keeps the pointer can change the points while a stream is
// reading them.
Points points(std::vector<Point> list) { return std::make_shared<std::vector<Point>>(std::move(list)); }

/// Streams in the centred layer, with the completions that reach it counted.
class StreamAnimationTest : public EffectRig {
protected:
    void SetUp() override {
        EffectRig::SetUp();
        layer->listen(watcher, AnimationEvent::STREAM_ANIMATION_COMPLETED, [this] { ++completions; });
    }
    void TearDown() override {
        // Streams left running would outlive the fixture, so they are stopped while the layer
        // still exists.
        StreamAnimation::remove();
        EffectRig::TearDown();
    }
    // With the defaults the first particle comes at 0.05 s and flies for 0.3 s, so a stream of 10
    // ends at 10 * 0.05 + 0.3 = 0.8 s.
    void stream(Points from, Points to, int qty, std::function<void()> done = {}, double time = 0.3, double interval = 0.05) {
        StreamAnimation::create(frames, random, permanent().texture("coin_single"), layer, std::move(from), std::move(to), time,
                                qty, interval, std::move(done));
    }

    Owner watcher;
    int completions = 0;
    int callbacks = 0;
};

TEST_F(StreamAnimationTest, WithNothingToSendItCompletesBeforeItReturnsAndCallsNothingBack) {
    // An empty list and a null one are both covered, and each must end the stream in the same way
    // as a quantity of 0.
    const struct {
        const char* name;
        Points from, to;
        int qty;
    } cases[] = {{"no particles", points({{0, 0}}), points({{0, 0}}), 0},
                 {"no start points", points({}), points({{0, 0}}), 10},
                 {"no end points", points({{0, 0}}), nullptr, 10}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Reset for each case, while callbacks is left to add up: a single 0 after the loop then
        // speaks for all three.
        completions = 0;
        stream(each.from, each.to, each.qty, [this] { ++callbacks; });
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(layer->numChildren(), 0u);
        EXPECT_EQ(StreamAnimation::running(), 0u);
    }
    EXPECT_EQ(callbacks, 0);
}

// The quantity asked for is 3, yet five are sent. Particle k appears at k * 0.05 s and lands 0.3 s
// later, so the five land from 0.35 s to 0.55 s.
TEST_F(StreamAnimationTest, AFewParticlesAreFiveThatFollowOnePathAndLandOneIntervalApart) {
    stream(
        points({{-300, 200}}), points({{300, -200}}), 3, [this] { ++callbacks; }, 0.3, 0.05);
    for (int k = 1; k <= 5; ++k) {
        frames.advanceTime(0.05);
        ASSERT_EQ(layer->numChildren(), static_cast<std::size_t>(k)) << "one more every interval";
    }
    const auto& first = *layer->childAt(0);
    EXPECT_FALSE(first.touchable());
    EXPECT_GT(first.x(), -300);
    EXPECT_LT(first.x(), 300);
    frames.advanceTime(0.05);
    // The first particle is due to land at 0.05 + 0.3 = 0.35 s. The extra 1e-6 makes up for
    // rounding in the summed steps, which could otherwise leave it just short.
    frames.advanceTime(0.05 + 1e-6);  // the first flew 0.3 s
    EXPECT_EQ(layer->numChildren(), 4u);
    EXPECT_EQ(completions, 0);
    for (int k = 0; k < 3; ++k) frames.advanceTime(0.05);
    EXPECT_EQ(layer->numChildren(), 1u);
    frames.advanceTime(0.05);
    EXPECT_EQ(layer->numChildren(), 0u) << "5 x 0.05 + 0.3 s after the start";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(StreamAnimation::running(), 0u);
}

// The first stream ends at 5 * 0.05 + 0.3 = 0.55 s, the second, begun at 0.1 s, at 0.65 s. The
// checks at 0.6 s and 0.8 s fall after one and after both.
TEST_F(StreamAnimationTest, ACallbackRunsAtTheFirstCompletionInItsContainerWhoeverRaisedIt) {
    stream(points({{0, 0}}), points({{100, 0}}), 5, {}, 0.3, 0.05);
    advance(0.1);
    stream(
        points({{0, 0}}), points({{100, 0}}), 5, [this] { ++callbacks; }, 0.3, 0.05);
    advance(0.5);
    EXPECT_EQ(completions, 1) << "the first stream ended";
    EXPECT_EQ(callbacks, 1) << "and the second one's callback ran for it";
    advance(0.2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(callbacks, 1) << "once";
}

TEST_F(StreamAnimationTest, RemoveStopsEveryStreamAtOnceWithoutAWord) {
    stream(points({{0, 0}}), points({{100, 0}}), 10);
    stream(points({{0, 0}}), points({{0, 100}}), 10, [this] { ++callbacks; });
    advance(0.2);
    EXPECT_GT(layer->numChildren(), 4u);
    StreamAnimation::remove();
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_EQ(StreamAnimation::running(), 0u);
    StreamAnimation::remove();
    // Both streams would have ended at 0.8 s, so 2 s are ample to show that nothing more comes of
    // them.
    advance(2);
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(callbacks, 0);

    // This stream is given no callback of its own. The count of 1 comes from the one passed to the
    // removed stream, which still listens on the layer.
    stream(points({{0, 0}}), points({{0, 100}}), 5);
    advance(1);
    EXPECT_EQ(callbacks, 1) << "a stopped stream's callback waits for the next completion";
}

// A view that goes while its streams run ends them without a word, and only them: another view's stream lands.
TEST_F(StreamAnimationTest, RemoveInStopsOnlyTheStreamsOfOneContainer) {
    // This container never joins the layer, so its particles are not among the layer's children.
    auto leaving = std::make_shared<Container>();
    StreamAnimation::create(frames, random, permanent().texture("coin_single"), leaving, points({{0, 0}}), points({{1, 1}}), 0.3,
                            10, 0.05);
    stream(points({{0, 0}}), points({{100, 0}}), 5);
    advance(0.1);
    EXPECT_GT(leaving->numChildren(), 0u);
    StreamAnimation::removeIn(*leaving);
    EXPECT_EQ(leaving->numChildren(), 0u);
    EXPECT_EQ(StreamAnimation::running(), 1u);
    // Disposed only after its streams were removed. In the other order the next particle due would
    // find no container and write the log line checked below.
    leaving->dispose();
    advance(1);
    EXPECT_EQ(completions, 1) << "the other stream ends as usual";
    EXPECT_EQ(Logging::getLogString().find("_parent: null"), std::string::npos) << "no particle was due in the gone one";
}

TEST_F(StreamAnimationTest, PointsAreReadAsEachParticleIsDueAndAnEmptiedListEndsTheStream) {
    auto from = points({{0, 0}});
    auto to = points({{50, 50}});
    // A flight of 1 s against an interval of 0.1 s keeps every particle in the air while the lists
    // are changed.
    stream(from, to, 10, {}, 1, 0.1);
    frames.advanceTime(0.1);
    from->assign({{-500, -500}});
    frames.advanceTime(0.1);
    // The second particle was added in this very frame, so it still stands at its start point.
    EXPECT_FLOAT_EQ(layer->childAt(1)->x(), -500) << "the caller's new point";

    // The third particle, due at 0.3 s, finds no end point and the stream completes there. The two
    // already sent land at 1.1 s and 1.2 s, before the last check at 1.8 s, and raise no second
    // completion.
    to->clear();
    frames.advanceTime(0.1);
    EXPECT_EQ(completions, 1) << "it gives up at once";
    EXPECT_EQ(StreamAnimation::running(), 0u);
    EXPECT_NE(Logging::getLogString().find("_pointsFrom.length: 1,  pointsTo.length: 0"), std::string::npos);
    advance(1.5);
    EXPECT_EQ(layer->numChildren(), 0u) << "those in flight landed and went";
    EXPECT_EQ(completions, 1);
}

TEST_F(StreamAnimationTest, AContainerThatWasDisposedGetsNoMoreParticles) {
    auto gone = std::make_shared<Container>();
    StreamAnimation::create(frames, random, permanent().texture("coin_single"), gone, points({{0, 0}}), points({{1, 1}}), 0.3, 10,
                            0.05);
    // One particle goes in before the disposal, so it is the second, due at 0.1 s, that meets the
    // disposed container and ends the stream.
    frames.advanceTime(0.05);
    gone->dispose();
    frames.advanceTime(0.05);
    EXPECT_EQ(StreamAnimation::running(), 0u);
    EXPECT_NE(Logging::getLogString().find("_parent: null"), std::string::npos);
}

// Coins streaming from three bets into a prize, stars into a progress star and sparks into a figure,
// into build/test/showcase/stream-animation.png.
TEST_F(StreamAnimationTest, Picture) {
    auto bets = points({{-500, 300}, {-250, 330}, {0, 300}});
    stream(bets, points({{300, -250}}), 30, {}, 0.9, 0.04);
    StreamAnimation::create(frames, random, permanent().texture("star-full"), layer, points({{-600, -200}}),
                            points({{-100, -350}}), 0.9, 10, 0.05);
    StreamAnimation::create(frames, random, permanent().texture("xp-particle"), layer, points({{500, 250}}),
                            points({{700, -300}, {750, -300}}), 0.9, 30, 0.05);
    // The flights last 0.9 s, so nothing has landed by now and every particle sent so far is in
    // the picture.
    advance(0.8);
    picture("stream-animation");
    EXPECT_GT(layer->numChildren(), 20u);
}

}  // namespace
}  // namespace rez::test
