/*
 * Plays short texture sequences by advancing time by hand, directly or through a frame clock, and
 * checks the current frame, completion reports and lifetime. Elapsed time selects the frame;
 * passing the end either wraps or stops the clip and raises one report per advance. The clock must
 * cope with clips that vanish between or during its updates.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameClock.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/FrameClip.hpp"

namespace rez {
namespace {

// Each texture is one pixel wider than the last, so a width check can tell the first frame from
// the others.
std::vector<std::shared_ptr<Texture>> frames(int count) {
    std::vector<std::shared_ptr<Texture>> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(4 + i, 4))));
    }
    return result;
}

TEST(FrameClip, PlaysAtItsRateLoopsAndReportsEachEnd) {
    FrameClock clock;
    auto textures = frames(3);
    auto clip = std::make_shared<FrameClip>(textures, 10);
    clip->start(clock);
    Owner listener;
    int completes = 0;
    clip->listen(listener, FrameClipEvents::COMPLETE, [&] { ++completes; });

    // Three frames at ten a second last 0.3 seconds.
    EXPECT_DOUBLE_EQ(clip->totalTime(), 0.3);
    clock.advanceTime(0.05);
    EXPECT_EQ(clip->currentFrame(), 0u);
    // The total is now 0.15, halfway through the second frame.
    clock.advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 1u);
    EXPECT_EQ(clip->texture(), textures[1]);
    EXPECT_FLOAT_EQ(clip->width(), 4) << "the size of the first frame";
    clock.advanceTime(0.2);  // 0.35: past the end, into the next lap
    EXPECT_EQ(clip->currentFrame(), 0u);
    EXPECT_EQ(completes, 1);
    // From 0.05 into a lap, 3.0 seconds ends at the same place; the end is passed ten times but
    // reported once.
    clock.advanceTime(3.0);  // ten laps at once: one report
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(clip->playing());
}

TEST(FrameClip, WithoutLoopingItStopsOnItsLastFrameAndPlayStartsItOver) {
    auto clip = std::make_shared<FrameClip>(frames(3), 10);
    clip->setLoop(false);
    Owner listener;
    int completes = 0;
    clip->listen(listener, FrameClipEvents::COMPLETE, [&] { ++completes; });
    clip->advanceTime(1.0);
    EXPECT_EQ(clip->currentFrame(), 2u);
    EXPECT_TRUE(clip->complete());
    EXPECT_FALSE(clip->playing());
    // Time no longer moves a finished clip, so the end is not reported again.
    clip->advanceTime(1.0);
    EXPECT_EQ(completes, 1);

    // After completion, playing begins at frame 0 rather than staying on the last one.
    clip->play();
    EXPECT_EQ(clip->currentFrame(), 0u);
    clip->advanceTime(0.15);
    EXPECT_EQ(clip->currentFrame(), 1u);
    clip->pause();
    clip->advanceTime(0.5);
    EXPECT_EQ(clip->currentFrame(), 1u);
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0u);
    EXPECT_FALSE(clip->playing());
}

TEST(FrameClip, TheClockLetsGoOfAClipThatIsDisposedOrDroppedEvenFromItsOwnListener) {
    FrameClock clock;
    auto disposed = std::make_shared<FrameClip>(frames(2), 10);
    disposed->start(clock);
    auto dropped = std::make_shared<FrameClip>(frames(2), 10);
    dropped->start(clock);
    EXPECT_EQ(clock.size(), 2u);

    // The dropped clip's listener drops the last hold on it while it reports.
    Owner listener;
    // The capture is by reference, so the reset clears the test's own pointer in the middle of the
    // clip's report. The clip has to stay alive until that call has returned.
    dropped->listen(listener, FrameClipEvents::COMPLETE, [&] { dropped.reset(); });
    disposed->dispose();
    // Two frames at ten a second end at 0.2, so 0.25 is enough to set off the report.
    clock.advanceTime(0.25);
    EXPECT_EQ(dropped, nullptr);
    // One more advance lets the clock drop entries that ended during the previous one before they
    // are counted.
    clock.advanceTime(0.1);
    EXPECT_EQ(clock.size(), 0u);
    ReleasePool::drain();
}

}  // namespace
}  // namespace rez
