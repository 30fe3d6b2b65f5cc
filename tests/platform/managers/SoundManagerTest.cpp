/*
 * Plays generated tones through the sound manager and checks volumes, positions, raised events,
 * stored switches and the loudness that comes out. The tests that use the fixture's _sounds call
 * start() themselves, so a stored setting or an extra asset can be put in place first. Time passes
 * in milliseconds through run(), which is what the expected positions are added up from. Raised
 * events land as text in one list that raised() empties, so a check covers just what came since
 * the last look. The first test wires managers of its own instead, because it needs a new one for
 * each pair of stored switches.
 */
#include "platform/managers/web/SoundManager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/managers/common/sound/SoundItem.hpp"
#include "platform/managers/mobile/MobileSoundManager.hpp"
#include "platform/support/SoundPlayerFixture.hpp"

namespace rez {
namespace {

using nlohmann::json;

// These names are both the asset keys and the sound names. The expected event texts spell them
// out, as in "sound.item.stop lobby_music", so a renamed constant needs those strings changed too.
constexpr const char* MUSIC = "lobby_music";
constexpr const char* LOOP = "searching_opponent";
constexpr const char* EFFECT = "draw_card";
constexpr const char* LONG_EFFECT = "dealing_cards";

class SoundManagerTest : public test::SoundPlayerTest {
protected:
    // The lengths matter to the tests: the 100 ms effect is over within run(110), while a 2000 ms
    // sound is still going after the few hundred milliseconds most checks let pass. The listeners
    // are added after the base start, so events raised during that start are not in the list.
    void start() override {
        _assets.add(MUSIC, test::toneSound(2000, 330));
        _assets.add(LOOP, test::toneSound(1000, 550));
        _assets.add(EFFECT, test::toneSound(100, 880));
        _assets.add(LONG_EFFECT, test::toneSound(2000, 660));
        SoundPlayerTest::start();
        for (const auto* event : {&SoundManagerEvent::SOUND_ITEM_PLAY_START, &SoundManagerEvent::SOUND_ITEM_PAUSE,
                                  &SoundManagerEvent::SOUND_ITEM_STOP, &SoundManagerEvent::SOUND_ITEM_FADE,
                                  &SoundManagerEvent::SOUND_ITEM_FADE_COMPLETE, &SoundManagerEvent::PLAY_ALL,
                                  &SoundManagerEvent::PAUSE_ALL, &SoundManagerEvent::STOP_ALL}) {
            // The name is captured by itself because the loop variable event no longer exists when
            // the handler runs.
            _sounds.listen(_listener, *event, [this, name = event->name](const SoundManagerEvent& e) {
                // Events about one sound read as "sound.item.stop lobby_music"; those without an
                // item, such as "stop.all", are the bare name.
                heard.push_back(std::string(name) + (e.soundItem ? " " + e.soundItem->name() : ""));
            });
        }
    }

    /// What the player raised since the last look.
    std::vector<std::string> raised() { return std::exchange(heard, {}); }

    Owner _listener;
    // Kept in the order of raising, which the tests compare as well as the names.
    std::vector<std::string> heard;
};

// Muting needs a stored JSON false. A missing value, the text "false" and the number 0 all leave
// the sound on, as the first and last rows show.
TEST_F(SoundManagerTest, TheMuteSwitchesComeFromTheSettingsWhereOnlyAStoredFalseMutes) {
    struct Case {
        std::optional<json> soundOn, musicOn;
        bool effectsMuted, musicMuted;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, false, false},
        {false, std::nullopt, true, false},
        {std::nullopt, false, false, true},
        {true, false, false, true},
        {"false", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "soundOn " << (c.soundOn ? c.soundOn->dump() : "-") << ", musicOn "
                                        << (c.musicOn ? c.musicOn->dump() : "-"));
        // Without this a row would see the values of the one before: the third row leaves soundOn
        // unset and would still find the false written by the second.
        std::filesystem::remove(SharedObjectUtil::file());
        if (c.soundOn) SharedObjectUtil::write(SoundManager::SOUND_ON, *c.soundOn);
        if (c.musicOn) SharedObjectUtil::write(SoundManager::MUSIC_ON, *c.musicOn);

        // A new manager for each row, made after the writes, so that it starts from the stored
        // switches. The container is declared after the manager, events and frames it uses and so
        // is destroyed before them.
        MobileSoundManager sounds;
        EventDispatcher events;
        FrameClock frames;
        WiringContainer container{events, frames};
        container.add<IAssetsManager>("AssetsManager", _assets);
        container.add(_device);
        container.add(_app);
        container.add("SoundManager", sounds);
        container.start();
        EXPECT_EQ(sounds.areAllSoundsMuted(), c.effectsMuted);
        EXPECT_EQ(sounds.isMusicMuted(), c.musicMuted);
    }
}

TEST_F(SoundManagerTest, WithTheMusicSwitchedOffMusicPlaysSilentlyAndEffectsAreHeard) {
    // Written before start(), so the manager finds the switch already off when it comes up.
    SharedObjectUtil::write(SoundManager::MUSIC_ON, false);
    start();
    // The arguments after the name are the start time, the loop count, where -1 repeats without
    // end, and whether the sound counts as music. Left out, as for LONG_EFFECT below, the sound is
    // an effect played once.
    _sounds.playSound(MUSIC, 0, -1, true);
    _sounds.playSound(LONG_EFFECT);
    EXPECT_TRUE(_sounds.isSoundPlaying(MUSIC)) << "muting does not stop a sound";
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(MUSIC), 0);
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(LONG_EFFECT), SoundManager::soundVolume);
    EXPECT_DOUBLE_EQ(SoundManager::soundVolume, 0.5);
    EXPECT_DOUBLE_EQ(SoundManager::musicVolume, 0.5);
}

// muteAllSounds() and areAllSoundsMuted() concern the effects alone, whatever their names suggest;
// music has its own pair of calls. The keys are written as literals here, which also pins the
// names under which the switches are stored.
TEST_F(SoundManagerTest, EachMuteSilencesItsKindOnlyAndIsStoredOnEveryCall) {
    start();
    _sounds.playSound(MUSIC, 0, -1, true);
    _sounds.playSound(LONG_EFFECT);

    _sounds.muteAllSounds();
    EXPECT_TRUE(_sounds.areAllSoundsMuted());
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(LONG_EFFECT), 0);
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(MUSIC), 0.5) << "the music plays on";
    // The stored value says "on", the opposite of muted, so muting stores false and unmuting
    // stores true.
    EXPECT_EQ(SharedObjectUtil::read("soundOn"), json(false));
    _sounds.playSound(EFFECT);
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(EFFECT), 0) << "later effects are muted too";

    _sounds.muteMusic();
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(MUSIC), 0);
    EXPECT_EQ(SharedObjectUtil::read("musicOn"), json(false));
    // Loudness is compared with wide limits instead of exact values: below 10 counts as silence,
    // above 1000 as clearly heard.
    EXPECT_LT(loudnessNow(), 10) << "everything silent";

    _sounds.unmuteAllSounds();
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(LONG_EFFECT), 0.5);
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(MUSIC), 0) << "the music stays muted";
    EXPECT_EQ(SharedObjectUtil::read("soundOn"), json(true));

    _sounds.unmuteMusic();
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(MUSIC), 0.5);
    EXPECT_EQ(SharedObjectUtil::read("musicOn"), json(true));
    EXPECT_GT(loudnessNow(), 1000);

    // Written again even when nothing changes: the settings follow the last word.
    ASSERT_TRUE(SharedObjectUtil::write("musicOn", false));
    _sounds.unmuteMusic();
    EXPECT_EQ(SharedObjectUtil::read("musicOn"), json(true));
}

// A stop behaves like a pause here: the sound counts as paused and keeps its position. Start time
// 0 means "go on from there", so a restart from the top has to be asked for with another value,
// such as 1.
TEST_F(SoundManagerTest, StopKeepsThePositionStartOneRestartsAndAFinishedEffectPlaysInFull) {
    start();
    _sounds.playSound(MUSIC, 0, -1, true);
    run(300);
    _sounds.stopSound(MUSIC);
    EXPECT_TRUE(_sounds.isSoundPaused(MUSIC));
    EXPECT_FALSE(_sounds.isSoundPlaying(MUSIC));
    run(500);
    _sounds.playSound(MUSIC, 0, -1, true);
    // 300 ms were played before the stop, and the 500 ms that passed while stopped do not count.
    EXPECT_NEAR(_sounds.getSoundPosition(MUSIC), 300, 1) << "start time 0 goes on from the stop";
    run(100);
    _sounds.pauseSound(MUSIC);
    _sounds.playSound(MUSIC, 0, -1, true);
    // The 300 ms from before plus the 100 ms just played.
    EXPECT_NEAR(_sounds.getSoundPosition(MUSIC), 400, 1) << "and from a pause";
    _sounds.playSound(MUSIC, 1, -1, true);
    EXPECT_NEAR(_sounds.getSoundPosition(MUSIC), 1, 0.1) << "start time 1 restarts";
    // The last two entries are both starts: restarting a sound that is already playing raises no
    // stop in between.
    EXPECT_EQ(raised(), (std::vector<std::string>{"sound.item.play.start lobby_music", "sound.item.stop lobby_music",
                                                  "sound.item.play.start lobby_music", "sound.item.pause lobby_music",
                                                  "sound.item.play.start lobby_music", "sound.item.play.start lobby_music"}));

    EXPECT_DOUBLE_EQ(_sounds.getSoundDuration(EFFECT), 100);
    // The 100 ms effect ends by itself within the 110 ms. If its end were kept like a stop
    // position, the second draw would start at 100 instead of 0.
    for (int draw = 0; draw < 3; ++draw) {
        _sounds.playSound(EFFECT);
        EXPECT_NEAR(_sounds.getSoundPosition(EFFECT), 0, 0.1) << "draw " << draw;
        run(110);
        EXPECT_FALSE(_sounds.isSoundPlaying(EFFECT));
    }
    // Stopping an effect that has ended must not keep its end as the place to go on from.
    _sounds.stopSound(EFFECT);
    _sounds.playSound(EFFECT);
    EXPECT_NEAR(_sounds.getSoundPosition(EFFECT), 0, 0.1);
}

// A fade takes seconds and a target volume. For a muted kind the call is dropped whole: no event,
// no change of volume, and nothing left to catch up on after unmuting.
TEST_F(SoundManagerTest, FadesAreRaisedOnThePlayerAndNothingHappensWhileTheirKindIsMuted) {
    start();
    _sounds.muteMusic();
    _sounds.playSound(MUSIC, 0, -1, true);
    // Throws away the start event of the music, so the emptiness check below sees only what the
    // fade raised.
    raised();
    _sounds.fadeSound(MUSIC, 1, 0.5);
    run(1000);
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(MUSIC), 0);
    EXPECT_TRUE(raised().empty()) << "no fade of a muted kind";
    _sounds.unmuteMusic();
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(MUSIC), 0.5) << "heard at the music volume once unmuted";

    _sounds.muteAllSounds();
    _sounds.fadeSound(MUSIC, 1, 0.2);
    // The volume was 0.5 just before and is 0 with no time passed, so this fade begins from
    // silence and climbs to 0.2, not down from the current volume.
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume(MUSIC), 0) << "muted effects do not hold back music fades";
    run(1000);
    EXPECT_NEAR(_sounds.getSoundVolume(MUSIC), 0.2, 1e-6);
    // With true as the last argument the sound is no longer playing when the fade is done. That
    // end raises the fade's completion but no "sound.item.stop", as the list below shows.
    _sounds.fadeSound(MUSIC, 0.5, 0, true);
    run(500);
    EXPECT_FALSE(_sounds.isSoundPlaying(MUSIC));
    EXPECT_EQ(raised(), (std::vector<std::string>{"sound.item.fade lobby_music", "sound.item.fade.complete lobby_music",
                                                  "sound.item.fade lobby_music", "sound.item.fade.complete lobby_music"}))
        << "each fade ends once on the player";
}

// The manager keeps one item per name and looks for the sound when the item is made. The two
// questions below are already enough to make it, so adding the asset afterwards comes too late
// until clearAll() drops the items.
TEST_F(SoundManagerTest, ANameAskedForBeforeItsSoundLoadedStaysSilentUntilClearAll) {
    start();
    EXPECT_TRUE(_sounds.isSoundPaused("xp_gain")) << "a sound not yet played counts as paused";
    EXPECT_FALSE(_sounds.isSoundPlaying("xp_gain"));
    _assets.add("xp_gain", test::toneSound(300));
    _sounds.playSound("xp_gain");
    EXPECT_FALSE(_sounds.isSoundPlaying("xp_gain")) << "its item was made without a sound";
    EXPECT_DOUBLE_EQ(_sounds.getSoundDuration("xp_gain"), 0);

    _sounds.playSound(MUSIC, 0, -1, true);
    // Moves the music to 200 ms, so that the start from 0 at the end proves the position was
    // forgotten.
    run(200);
    raised();
    _sounds.clearAll();
    // A stop is raised even for xp_gain, which never played, and "stop.all" comes after the single
    // stops.
    EXPECT_EQ(raised(), (std::vector<std::string>{"sound.item.stop lobby_music", "sound.item.stop xp_gain", "stop.all"}));
    EXPECT_LT(loudnessNow(), 10) << "everything stopped";

    _sounds.playSound("xp_gain");
    EXPECT_TRUE(_sounds.isSoundPlaying("xp_gain")) << "the store is asked again";
    _sounds.playSound(MUSIC, 0, -1, true);
    EXPECT_NEAR(_sounds.getSoundPosition(MUSIC), 0, 0.1) << "forgotten positions start from the top";
}

// Three sounds go into the background in three states: one playing, one paused, one stopped. Only
// the playing one is marked as paused by all, and that mark decides what the return starts again.
TEST_F(SoundManagerTest, TheBackgroundPausesWhatPlaysAndTheReturnContinuesExactlyThat) {
    _assets.add("location_music", test::toneSound(2000, 440));
    start();
    _sounds.playSound(MUSIC, 0, -1, true);
    _sounds.playSound(LOOP, 0, -1, true);
    _sounds.playSound("location_music", 0, -1, true);
    run(300);
    _sounds.pauseSound(LOOP);
    _sounds.stopSound("location_music");
    // Brings the music to 400 ms while location_music stays at 300, so the two positions can be
    // told apart after the return.
    run(100);

    _app.foregroundChanged(false);
    EXPECT_FALSE(_sounds.isSoundPlaying(MUSIC));
    EXPECT_TRUE(_sounds.isSoundPausedByAll(MUSIC));
    EXPECT_FALSE(_sounds.isSoundPausedByAll(LOOP)) << "paused before, so not the background's to resume";
    EXPECT_LT(loudnessNow(), 10);
    raised();

    _sounds.playSound(EFFECT);
    EXPECT_FALSE(_sounds.isSoundPlaying(EFFECT)) << "effects asked for while away are dropped";
    // Music asked for while away only gets the mark and raises no event. The start time 1 would
    // mean a restart, but it is lost, so the sound later goes on from 300.
    _sounds.playSound("location_music", 1, -1, true);
    EXPECT_FALSE(_sounds.isSoundPlaying("location_music")) << "music waits for the return";
    EXPECT_TRUE(_sounds.isSoundPausedByAll("location_music"));
    EXPECT_TRUE(raised().empty());
    // A second notice of the same state must not clear the marks set by the first, or nothing
    // would come back on the return.
    _app.foregroundChanged(false);
    run(1000);

    _app.foregroundChanged(true);
    EXPECT_TRUE(_sounds.isSoundPlaying(MUSIC));
    // 300 and 100 ms played before leaving; the 1000 ms away add nothing.
    EXPECT_NEAR(_sounds.getSoundPosition(MUSIC), 400, 1);
    EXPECT_FALSE(_sounds.isSoundPausedByAll(MUSIC));
    EXPECT_FALSE(_sounds.isSoundPlaying(LOOP));
    EXPECT_FALSE(_sounds.isSoundPlaying(EFFECT));
    EXPECT_TRUE(_sounds.isSoundPlaying("location_music"));
    EXPECT_NEAR(_sounds.getSoundPosition("location_music"), 300, 1) << "from where it stood: the start time is not kept";
    run(5000);
    EXPECT_TRUE(_sounds.isSoundPlaying(MUSIC)) << "still looping";
    EXPECT_TRUE(_sounds.isSoundPlaying("location_music"));
    // "play.all" closes the return, after the starts of the single sounds, and looping for 5000 ms
    // raises nothing more.
    EXPECT_EQ(raised().back(), "play.all");
}

// Both a stop and a pause made while away take the mark off a sound, so the return leaves it
// alone.
TEST_F(SoundManagerTest, ASoundStoppedWhileAwayStaysQuietOnTheReturn) {
    start();
    _sounds.playSound(LOOP, 1, -1, true);
    _sounds.playSound(MUSIC, 0, -1, true);
    _app.foregroundChanged(false);
    _sounds.stopSound(LOOP);  // the search ended while the game was away
    // Passed as music on purpose: a plain effect would be dropped while away and the pause below
    // would have nothing to cancel.
    _sounds.playSound(EFFECT, 0, 0, true);
    _sounds.pauseSound(EFFECT);
    _app.foregroundChanged(true);
    EXPECT_FALSE(_sounds.isSoundPlaying(LOOP));
    EXPECT_FALSE(_sounds.isSoundPlaying(EFFECT));
    EXPECT_TRUE(_sounds.isSoundPlaying(MUSIC));
}

}  // namespace
}  // namespace rez
