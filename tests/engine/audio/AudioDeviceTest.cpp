/*
 * Plays generated tones through the device and checks positions, end notices, loudness and
 * behaviour without an output. The offline fixture separates two steps: rendering moves the sound
 * forward, and poll delivers the notices that have fallen due, so a test must render past an end
 * and then poll before the ended count changes. Rendered blocks come back as interleaved left and
 * right samples. The remaining cases use a device opened on the null driver, or one that was not
 * opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/audio/ToneFixture.hpp"

namespace rez::test {
namespace {

constexpr int RATE = 44100;

// Takes the largest magnitude over both channels together; an empty block gives 0, the same as
// silence.
int peak(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

/// An offline device, whose time moves only by what the test renders, and a 100 ms tone.
class OfflineAudioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.openOffline(RATE)); }

    std::shared_ptr<SoundChannel> play(PlayOptions options = {}) {
        auto channel = device.play(beep, options);
        // The registration belongs to the fixture's listener, and the count is shared by the
        // channels a test plays, so later checks build on earlier endings.
        channel->listen(listener, SoundChannelEvent::ENDED, [this] { ++ended; });
        return channel;
    }
    // Converts to sample frames: 40 ms at 44100 is 1764 frames, each holding a left and a right
    // sample.
    std::vector<std::int16_t> renderMs(int ms) { return device.render(RATE * ms / 1000); }

    AudioDevice device;
    std::shared_ptr<const Sound> beep = Sound::fromSamples(tone(440, 100, RATE), 1, RATE);
    Owner listener;
    int ended = 0;
};

TEST_F(OfflineAudioTest, ThePositionAdvancesAndTheEndIsToldBetweenFrames) {
    auto channel = play();
    EXPECT_TRUE(device.busy());
    EXPECT_GT(peak(renderMs(40)), 3000) << "the tone is heard";
    EXPECT_NEAR(channel->positionMs(), 40, 1);
    device.poll();
    EXPECT_EQ(ended, 0);

    // 40 + 80 = 120 ms, which is 20 ms past the end of the tone.
    renderMs(80);
    EXPECT_EQ(ended, 0) << "the notice waits for the frame";
    device.poll();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(channel->playing());
    // The position stops at the tone's length and does not run on to 120.
    EXPECT_DOUBLE_EQ(channel->positionMs(), 100);
    EXPECT_FALSE(device.busy());
    EXPECT_LT(peak(renderMs(20)), 10) << "silence after the end";
    device.poll();
    EXPECT_EQ(ended, 1);
}

TEST_F(OfflineAudioTest, StartOffsetLoopsAndStop) {
    // Starting at 60 ms leaves 40 ms of the first play; the second play starts from the top.
    auto twice = play({.startMs = 60, .loops = 2});
    EXPECT_NEAR(twice->positionMs(), 60, 0.1);
    renderMs(70);
    // 60 + 70 = 130 ms, less one full play of 100.
    EXPECT_NEAR(twice->positionMs(), 30, 1) << "into the second play";
    device.poll();
    EXPECT_EQ(ended, 0);
    // 70 ms of the second play are left, so 80 ms takes it past the end.
    renderMs(80);
    device.poll();
    EXPECT_EQ(ended, 1);

    auto endless = play({.loops = -1});
    EXPECT_FALSE(device.busy()) << "an endless sound brings no notice to wait for";
    renderMs(350);
    device.poll();
    EXPECT_TRUE(endless->playing());
    // 350 ms is three whole plays and 50 ms.
    EXPECT_NEAR(endless->positionMs(), 50, 1);
    endless->stop();
    endless->stop();
    renderMs(200);
    device.poll();
    EXPECT_EQ(ended, 1) << "a stopped sound sends no notice";
    EXPECT_NEAR(endless->positionMs(), 50, 1) << "it keeps where it stopped";
}

TEST_F(OfflineAudioTest, VolumeChangesWhilePlaying) {
    auto channel = play({.loops = -1});
    renderMs(20);
    // Measured as a reference, so the check below compares two peaks and does not depend on the
    // output's absolute gain.
    const int full = peak(renderMs(20));
    channel->setVolume(0.25f);
    renderMs(20);  // the output eases into a new volume
    const int quarter = peak(renderMs(20));
    EXPECT_NEAR(static_cast<double>(quarter) / full, 0.25, 0.03);
    channel->setPan(-1);
    EXPECT_FLOAT_EQ(channel->pan(), -1);
    // This block is thrown away so that the pan is settled before the next one is measured.
    renderMs(20);
    const auto left = renderMs(20);
    int leftPeak = 0, rightPeak = 0;
    // Steps over left and right pairs; the i + 1 bound keeps the second index inside the block.
    for (std::size_t i = 0; i + 1 < left.size(); i += 2) {
        leftPeak = std::max(leftPeak, std::abs(static_cast<int>(left[i])));
        rightPeak = std::max(rightPeak, std::abs(static_cast<int>(left[i + 1])));
    }
    // The + 1 means that even a fully silent right side needs a left peak of at least 2.
    EXPECT_GT(leftPeak, 4 * rightPeak + 1) << "panned to the left";
}

TEST(AudioDevice, TheNullDriverIsSilentButPlays) {
    // The tests run with ALSOFT_DRIVERS=null: an output that consumes sound on its own clock.
    AudioDevice device;
    ASSERT_TRUE(device.open());
    EXPECT_TRUE(device.available());
    auto channel = device.play(Sound::fromSamples(tone(440, 500), 1, 44100), {.startMs = 100, .volume = 0.5f});
    EXPECT_TRUE(channel->playing());
    // A lower bound only, since this output may already have moved on by the time it is asked.
    EXPECT_GE(channel->positionMs(), 100);
    channel->setVolume(1);
    device.poll();
    channel->stop();
    EXPECT_FALSE(channel->playing());
    device.close();
    device.close();
}

TEST(AudioDevice, WithoutAnOutputEveryCallIsHarmless) {
    AudioDevice device;  // never opened, as when the machine has no sound
    EXPECT_FALSE(device.available());
    auto channel = device.play(Sound::fromSamples(tone(440, 100), 1, 44100), {.startMs = 30});
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->playing());
    EXPECT_NEAR(channel->positionMs(), 30, 0.1);
    channel->setVolume(0.3f);
    EXPECT_FLOAT_EQ(channel->volume(), 0.3f);
    device.poll();
    EXPECT_FALSE(device.busy());
    EXPECT_EQ(peak(device.render(100)), 0);
    channel->stop();
    EXPECT_FALSE(channel->playing());
    // A null sound still yields a channel, as the result is dereferenced without a check.
    EXPECT_DOUBLE_EQ(device.play(nullptr)->positionMs(), 0) << "no sound at all";
}

}  // namespace
}  // namespace rez::test
