/*
 * Plays generated tones through sound items and checks position, volume and the samples that come
 * out. Time moves as the fixture runs a number of milliseconds, which carries both playback and
 * the frame clock that drives fades, so the expected values follow from the sums of those runs.
 * The item helper hooks each new sound to two counters, one for completed plays and one for
 * completed fades. Both are shared by all items of a test.
 */
#include "platform/managers/common/sound/SoundItem.hpp"

#include <gtest/gtest.h>

#include "engine/audio/SoundChannel.hpp"
#include "platform/managers/web/SoundManager.hpp"
#include "platform/support/SoundPlayerFixture.hpp"

namespace rez {
namespace {

class SoundItemTest : public test::SoundPlayerTest {
protected:
    // The volumes are static and outlive a test. Restoring them in the destructor also covers a
    // test that an assertion ended early.
    ~SoundItemTest() override {
        SoundManager::soundVolume = SoundManager::DEFAULT_SOUND_VOLUME;
        SoundManager::musicVolume = SoundManager::DEFAULT_MUSIC_VOLUME;
    }

    /// An item of a tone, counting its completed plays and fades.
    std::shared_ptr<SoundItem> item(int ms) {
        auto made = std::make_shared<SoundItem>("beep", test::toneSound(ms), _device, _frames);
        made->listen(_listener, SoundManagerEvent::SOUND_ITEM_PLAY_COMPLETE,
                     [this, raw = made.get()](const SoundManagerEvent& e) {
                         // The listener holds a raw pointer, used only for comparison. A shared
                         // pointer captured in the item's own listener could keep the item alive
                         // through itself.
                         EXPECT_EQ(e.soundItem.get(), raw) << "the event carries its item";
                         ++completions;
                     });
        made->listen(_listener, SoundManagerEvent::SOUND_ITEM_FADE_COMPLETE, [this] { ++fadesCompleted; });
        return made;
    }

    Owner _listener;
    int completions = 0;
    int fadesCompleted = 0;
};

TEST_F(SoundItemTest, StartTimeZeroContinuesWherePausedOrStoppedAndAnyOtherPlaysFromThere) {
    auto beep = item(1000);
    EXPECT_TRUE(beep->paused());
    EXPECT_FALSE(beep->isPlaying());

    beep->play();
    EXPECT_TRUE(beep->isPlaying());
    run(400);
    beep->pause();
    EXPECT_TRUE(beep->paused());
    EXPECT_FALSE(beep->isPlaying());
    EXPECT_NEAR(beep->position(), 400, 1);
    run(300);
    EXPECT_NEAR(beep->position(), 400, 1) << "nothing moves while paused";

    // Zero means "go on from the kept position", not "from the beginning".
    beep->play(0);
    EXPECT_NEAR(beep->channelPosition(), 400, 1);
    run(100);
    beep->stop();
    EXPECT_NEAR(beep->position(), 500, 1) << "a stop keeps the position, like a pause";
    beep->stop();
    EXPECT_NEAR(beep->position(), 500, 1) << "stopping a stopped sound moves nothing";

    beep->play(0);
    EXPECT_NEAR(beep->channelPosition(), 500, 1);
    run(100);
    beep->play(0);
    EXPECT_NEAR(beep->channelPosition(), 600, 1) << "played again while playing, it goes on from where it is";
    beep->play(1);
    EXPECT_NEAR(beep->channelPosition(), 1, 0.1) << "1 ms is the top of the sound";
    EXPECT_EQ(beep->position(), 1);
    beep->play(250.7);
    EXPECT_EQ(beep->position(), 250) << "cut to whole milliseconds";
    // The start time keeps its fraction as given; only the position is cut, from 250.7 to 250.
    EXPECT_EQ(beep->startTime(), 250.7);
    EXPECT_EQ(completions, 0);
}

TEST_F(SoundItemTest, LoopsCountThePlaysEachRepeatFromTheTopAndTheEndLeavesItAtTheStart) {
    struct Case {
        int loops;
        double startTime;
        int lengthMs;  // of all plays together, for a 100 ms sound
    };
    // The loop number counts plays in total, and 0 plays once just like 1. With two loops from 60
    // ms the first play lasts the remaining 40 ms and the second the full 100, together 140.
    for (const Case& c : {Case{0, 0, 100}, Case{1, 0, 100}, Case{3, 0, 300}, Case{2, 60, 140}}) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " from " << c.startTime);
        completions = 0;
        auto beep = item(100);
        beep->play(c.startTime, c.loops);
        // Stops 15 ms before the expected end; the run of 30 ms below then goes 15 ms past it. The
        // completion must fall between the two.
        run(c.lengthMs - 15);
        EXPECT_TRUE(beep->isPlaying());
        EXPECT_EQ(completions, 0);
        run(30);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(beep->isPlaying());
        EXPECT_TRUE(beep->paused());
        EXPECT_EQ(beep->position(), 0);

        // Played again at 0, a sound that ran to its end is heard in full once more.
        beep->play(0);
        EXPECT_NEAR(beep->channelPosition(), 0, 0.1);
        EXPECT_GT(test::peak(run(90)), 1000);
        // 90 and 20 ms together pass the end of the 100 ms sound, which gives the second
        // completion.
        run(20);
        EXPECT_EQ(completions, 2);
    }

    completions = 0;
    auto endless = item(100);
    endless->play(0, -1);
    run(1050);
    EXPECT_TRUE(endless->isPlaying());
    // 1050 ms are ten full plays of 100 ms and half of the eleventh.
    EXPECT_NEAR(endless->channelPosition(), 50, 1);
    endless->stop();
    run(300);
    EXPECT_EQ(completions, 0) << "an endless sound ends only when stopped, and a stop is no completion";
}

TEST_F(SoundItemTest, FadesMoveTheVolumeOnTheFrameClockFromTheKindsVolumeOrFromSilence) {
    // The two volumes differ so that the start of a fade shows which of them was used.
    SoundManager::musicVolume = 0.8;
    SoundManager::soundVolume = 0.3;

    auto music = item(5000);
    music->play(0, -1, 0.8, true);
    music->fade(0.5, 1);
    EXPECT_DOUBLE_EQ(music->volume(), 0) << "a fade up begins in silence";
    EXPECT_TRUE(music->fadeTween().active());
    run(500);
    EXPECT_NEAR(music->volume(), 0.25, 0.01) << "evenly";
    run(500);
    EXPECT_NEAR(music->volume(), 0.5, 0.001);
    EXPECT_EQ(fadesCompleted, 1);
    EXPECT_TRUE(music->isPlaying()) << "not asked to stop";

    // The volume stands at 0.5 here, yet the fade starts from the music volume of 0.8: a fade down
    // does not begin at the current value.
    music->fade(0, 1);
    EXPECT_NEAR(music->volume(), 0.8, 1e-6) << "a fade down begins at the music volume";

    auto effect = item(5000);
    effect->play();
    run(200);
    // The last argument asks for a stop when the fade ends, which the music's fade above did not.
    effect->fade(0, 0.5, true);
    EXPECT_NEAR(effect->volume(), 0.3, 1e-6) << "and for an effect at the effects volume";
    run(250);
    EXPECT_NEAR(effect->volume(), 0.15, 0.01);
    run(250);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->paused());
    // 200 ms before the fade and 500 during it.
    EXPECT_NEAR(effect->position(), 700, 1) << "stopped at the end of the fade, keeping where it was";
    // The music's fade down has had only 700 of its 1000 ms, so the second completion is the
    // effect's.
    EXPECT_EQ(fadesCompleted, 2);
    EXPECT_EQ(completions, 0);
}

TEST_F(SoundItemTest, AMutedItemPlaysOnSilentlyAndIsHeardAgainAtTheVolumeItHasReached) {
    auto music = item(5000);
    music->play(0, -1, 0.5, true);
    const int audible = loudnessNow();
    EXPECT_GT(audible, 1000);

    music->fade(1, 1);
    run(200);
    music->setMuted(true);
    EXPECT_TRUE(music->isMuted());
    EXPECT_DOUBLE_EQ(music->volume(), 0);
    // Taking a reading uses playing time as well. The runs of 200 and 360 ms reach the 600 noted
    // below only together with it, so another reading here would shift the volume expected after
    // the unmute.
    EXPECT_LT(loudnessNow(), 10) << "silent while the fade goes on";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_DOUBLE_EQ(music->volume(), 0);
    music->setVolume(0.9);
    EXPECT_DOUBLE_EQ(music->volume(), 0) << "a volume set while muted waits for the unmute";
    run(360);  // 600 ms into the fade, which keeps setting the volume

    music->setMuted(false);
    // A fade from 0 to 1 over a second stands at 0.6 after 600 ms. The 0.9 set while muted has
    // been overwritten by it.
    EXPECT_NEAR(music->volume(), 0.6, 0.01) << "where the fade has got to";
    EXPECT_GT(loudnessNow(), audible) << "louder than at 0.5";

    // A muted play still runs its course.
    music->stop();
    // The music must be silent first, or it would drown the reading taken of the muted effect.
    EXPECT_LT(loudnessNow(), 10);
    auto effect = item(100);
    effect->setMuted(true);
    effect->play();
    EXPECT_LT(test::peak(run(90)), 10);
    run(20);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundItemTest, WithoutASoundNothingPlaysAndDestroyEndsEverything) {
    // An item may be made with a null sound. It never starts playing, but play still records the
    // start time as its position.
    auto none = std::make_shared<SoundItem>("xp_gain", nullptr, _device, _frames);
    none->play(300, -1, 0.5, true);
    EXPECT_FALSE(none->isPlaying());
    EXPECT_TRUE(none->paused());
    EXPECT_EQ(none->position(), 300);
    none->pause();
    EXPECT_EQ(none->position(), 300);

    auto beep = item(1000);
    beep->play(0, -1);
    beep->fade(0.5, 1, true);
    beep->destroy();
    EXPECT_FALSE(beep->isPlaying());
    EXPECT_FALSE(beep->fadeTween().active());
    EXPECT_LT(loudnessNow(), 10);
    // Twice the length of the fade: had the fade survived destroy, its completion would have been
    // counted by now.
    run(2000);
    EXPECT_EQ(fadesCompleted, 0);
    beep->play();
    EXPECT_FALSE(beep->isPlaying()) << "a destroyed item plays nothing";
}

}  // namespace
}  // namespace rez
