/*
 * Checks which sounds the sound controller asks for when application, platform and animation
 * events are raised. The first fixture gives it a sound manager that only writes calls down as
 * text, so a test can compare the exact cues and their order. The second runs the controller
 * against the real player with generated tones, and checks volume, position and loudness as time
 * passes. Both use a manual clock and raise most events on `_events`.
 */
#include "app/controllers/SoundController.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/WallClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Stage.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/SoundPlayerFixture.hpp"

namespace rez {
namespace {

/// Writes down every call, one line each.
class RecordingSounds final : public Wireable, public ISoundManager {
public:
    void clearAll() override { calls.emplace_back("clearAll"); }
    // The line reads name, start time, loops and then " music" when the flag is set: `play
    // lobby_music 0 -1 music` is a music cue from position 0 with loops -1.
    void playSound(std::string_view name, double startTime, int loops, bool asMusic) override {
        calls.push_back(fmt::format("play {} {} {}{}", name, startTime, loops, asMusic ? " music" : ""));
    }
    void pauseSound(std::string_view name) override { calls.push_back(fmt::format("pause {}", name)); }
    void stopSound(std::string_view name) override { calls.push_back(fmt::format("stop {}", name)); }
    // The flag of the three calls for all sounds is left out of the record, so a test cannot tell
    // its two values apart.
    void playAllSounds(bool) override { calls.emplace_back("playAll"); }
    void pauseAllSounds(bool) override { calls.emplace_back("pauseAll"); }
    void stopAllSounds(bool) override { calls.emplace_back("stopAll"); }
    void muteAllSounds() override { calls.emplace_back("muteAllSounds"); }
    void unmuteAllSounds() override { calls.emplace_back("unmuteAllSounds"); }
    void muteMusic() override { calls.emplace_back("muteMusic"); }
    void unmuteMusic() override { calls.emplace_back("unmuteMusic"); }
    // Leaves no record, so a call to it does not disturb an expected list.
    void holdMusic(bool) override {}
    // The queries from here on give fixed answers whatever was played or paused before. A test
    // that needs real player state uses `SoundCuesTest`.
    bool isSoundPaused(std::string_view) override { return true; }
    bool isSoundPausedByAll(std::string_view) override { return false; }
    bool isMusicMuted() const override { return false; }
    bool areAllSoundsMuted() const override { return false; }
    // " stop" is added only when the sound is to end with the fade, so the lobby's `fade
    // lobby_music 2 0.5` also states that the music plays on.
    void fadeSound(std::string_view name, double fadeLength, double targetVolume, bool stopOnComplete) override {
        calls.push_back(fmt::format("fade {} {} {}{}", name, fadeLength, targetVolume, stopOnComplete ? " stop" : ""));
    }
    bool isSoundPlaying(std::string_view) override { return false; }

    // Hands over the calls and leaves the list empty, so each check sees only what came after the
    // previous one.
    std::vector<std::string> taken() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

class SoundControllerTest : public ::testing::Test {
protected:
    // The game screen joins the stage only after the container has started, so the controller must
    // also hear a display object that is added later.
    SoundControllerTest() {
        _container.add<WallClock>(_wall);
        _container.add(_stage);
        _container.add("SoundManager", _sounds);
        _container.add("SoundController", _controller);
        _container.start();
        _stage.addChild(_gameScreen);
    }

    EventDispatcher _events;
    FrameClock _frames;
    // Built from `_events` and `_frames`, so it must stay declared after both.
    WiringContainer _container{_events, _frames};
    ManualWallClock _wall;
    Stage _stage{960, 540};
    std::shared_ptr<Container> _gameScreen = std::make_shared<Container>();
    RecordingSounds _sounds;
    SoundController _controller;
};

TEST_F(SoundControllerTest, EachEventPlaysItsCues) {
    using Calls = std::vector<std::string>;
    // Makes a raiser for an event without data. The event is captured by value, because the
    // returned function is called long after this one has returned. Events that carry data are
    // raised by lambdas of their own in the table.
    const auto onDispatcher = [this](auto event) { return [this, event] { _events.dispatch(event); }; };
    struct Case {
        std::string what;
        std::function<void()> raise;
        Calls expected;
    };
    // The rows share one controller and run from top to bottom, so a new row must not rely on a
    // fresh one. An empty `expected` means that the event must cause no call at all. The "unmute
    // music" row also shows that a default `MuteChange` means unmuted.
    const std::vector<Case> cases = {
        {"mute sound", [&] { _events.dispatch(PlatformEvent::MUTE_SOUND, MuteChange{true}); }, {"muteAllSounds"}},
        {"unmute sound", [&] { _events.dispatch(PlatformEvent::MUTE_SOUND, MuteChange{false}); }, {"unmuteAllSounds"}},
        {"mute music", [&] { _events.dispatch(PlatformEvent::MUTE_MUSIC, MuteChange{true}); }, {"muteMusic"}},
        {"unmute music", [&] { _events.dispatch(PlatformEvent::MUTE_MUSIC, MuteChange{}); }, {"unmuteMusic"}},
        {"show lobby", onDispatcher(AppEvent::SHOW_LOBBY), {"play lobby_music 0 -1 music", "fade lobby_music 2 0.5"}},
        {"hide lobby", onDispatcher(AppEvent::HIDE_LOBBY), {"stop lobby_music"}},
        {"location swap", [&] { _events.dispatch(AppEvent::LOCATION_SWAP, LocationChoice{}); }, {"play swipe_location 0 0"}},
        {"matching", onDispatcher(AppEvent::START_MATCHING_SOUND), {"play searching_opponent 1 -1 music"}},
        {"match found",
         [&] { _events.dispatch(PlatformEvent::SUITABLE_MATCHING_FOUND, ServerEventData{}); },
         {"stop searching_opponent", "play found_opponent 0 0"}},
        {"tutorial match found",
         onDispatcher(AppEvent::ON_FAKE_MATCHING_FOUND_SOUND),
         {"stop searching_opponent", "play found_opponent 0 0"}},
        {"start matching failed", onDispatcher(PlatformEvent::START_MATCHING_FAILED), {"stop searching_opponent"}},
        {"finish matching failed", onDispatcher(PlatformEvent::FINISH_MATCHING_FAILED), {"stop searching_opponent"}},
        {"countdown",
         onDispatcher(AppEvent::START_COUNTDOWN),
         {"stop searching_opponent", "play match_start_countdown 0 0", "play dealing_cards 0 0"}},
        {"dealt", onDispatcher(AnimationEvent::FINISH_CARDS_DEALING), {"stop dealing_cards"}},
        {"usual card",
         [&] { _events.dispatch(AppEvent::USUAL_CARD_IS_AVAILABLE, CardItem{4}); },
         {"play regular_card_collect 0 0"}},
        {"one gold card",
         [&] { _events.dispatch(AppEvent::GOLDEN_CARD_IS_AVAILABLE, GoldenCards{{17}}); },
         {"play gold_card_1 0 0"}},
        {"two gold cards in one move",
         [&] {
             // The cue's number comes from how many cards the move freed, not from their values:
             // cards 17 and 23 give `gold_card_2`, and card 17 alone gives `gold_card_1`.
             _events.dispatch(AppEvent::GOLDEN_CARD_IS_AVAILABLE, GoldenCards{{17, 23}});
         },
         {"play gold_card_2 0 0"}},
        {"opponent's gold card",
         [&] { _events.dispatch(AppEvent::OPPONENT_GOLDEN_NUM, GoldenCards{{5}}); },
         {"play opponent_gold_card_1 0 0"}},
        {"streak without a message",
         [&] {
             // The streak number alone makes no sound; without a message the update stays silent.
             _events.dispatch(AppEvent::STREAK_NUM_UPDATE, StreakUpdate{7, std::nullopt});
         },
         {}},
        {"streak with an empty message",
         [&] {
             // An empty message counts the same as none.
             _events.dispatch(AppEvent::STREAK_NUM_UPDATE, StreakUpdate{5, ""});
         },
         {}},
        {"streak milestone",
         [&] {
             // With a message the streak number becomes part of the sound's name: 10 gives
             // `streak_10`.
             _events.dispatch(AppEvent::STREAK_NUM_UPDATE, StreakUpdate{10, "Nice!"});
         },
         {"play streak_10 0 0"}},
        {"win", [&] { _events.dispatch(AppEvent::USER_WINS, MatchEndData{}); }, {"play win_game 0 0"}},
        {"loss or tie", [&] { _events.dispatch(AppEvent::USER_LOST, MatchEndData{}); }, {"play lose_game 0 0"}},
        {"draw pile touched on the table",
         [&] { _gameScreen->dispatchEvent(AppEvent::CARD_IN_PILE_TOUCHED, CardItem{3}, true); },
         {"play draw_card 0 0"}},
        {"draw pile event on the dispatcher is not the table's",
         [&] { _events.dispatch(AppEvent::CARD_IN_PILE_TOUCHED, CardItem{3}); },
         {}},
    };
    for (const Case& c : cases) {
        // `c.what` names the failing row, and since `taken` empties the record, the calls of one
        // row cannot spill into the next.
        c.raise();
        EXPECT_EQ(_sounds.taken(), c.expected) << c.what;
    }
}

TEST_F(SoundControllerTest, TheIconPopsTwoSecondsAfterTheUnlockSoundAndNothingIsHeardAfterTeardown) {
    _events.dispatch(AnimationEvent::PLAY_UNLOCK_LOCATION_ANIMATION);
    EXPECT_EQ(_sounds.taken(), std::vector<std::string>{"play unlock_new_location_04 0 0"});
    // At 1999 ms there must still be no pop and at 2000 ms it must be there, so the pair of steps
    // fixes the delay to the millisecond.
    _wall.advance(1999);
    EXPECT_TRUE(_sounds.taken().empty());
    _wall.advance(1);
    EXPECT_EQ(_sounds.taken(), std::vector<std::string>{"play unlock_location_icon_pop_06 0 0"});

    // Called directly while the dispatcher and the stage live on, so that the silence below comes
    // from the controller having let go of both.
    _controller.preDestroy();
    _events.dispatch(AppEvent::USER_WINS, MatchEndData{});
    _gameScreen->dispatchEvent(AppEvent::CARD_IN_PILE_TOUCHED, CardItem{3}, true);
    EXPECT_TRUE(_sounds.taken().empty());
}

/// The cues through the real sound player.
class SoundCuesTest : public test::SoundPlayerTest {
protected:
    // The tones and the controller have to be in place before the base `start` runs, hence the
    // call at the end. The tests call `start` themselves, which lets them write stored settings
    // first.
    void start() override {
        _assets.add("lobby_music", test::toneSound(3000, 330));
        _assets.add("searching_opponent", test::toneSound(1000, 550));
        _assets.add("found_opponent", test::toneSound(200, 660));
        _container.add<WallClock>(_wall);
        _container.add(_stage);
        _container.add("SoundController", _controller);
        SoundPlayerTest::start();
    }

    ManualWallClock _wall;
    Stage _stage{960, 540};
    SoundController _controller;
};

TEST_F(SoundCuesTest, WithTheMusicMutedTheLobbyMusicStartsSilentlyAndIsHeardOnceUnmuted) {
    // Written before `start`, so the player comes up with the music already muted.
    SharedObjectUtil::write("musicOn", false);
    start();
    _events.dispatch(AppEvent::SHOW_LOBBY);
    EXPECT_TRUE(_sounds.isSoundPlaying("lobby_music"));
    // As long as the lobby's fade of 2 seconds, so an effective fade would have reached its target
    // of 0.5 by now.
    run(2000);
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume("lobby_music"), 0) << "the fade did nothing";
    EXPECT_LT(loudnessNow(), 10);

    _events.dispatch(PlatformEvent::MUTE_MUSIC, MuteChange{false});
    // The volume is at its full music level at once, with no time run in between: unmuting does
    // not fade.
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume("lobby_music"), SoundManager::musicVolume);
    EXPECT_GT(loudnessNow(), 1000);
    // Unmuting also writes the choice back to the stored settings, replacing the false from the
    // start of the test.
    EXPECT_EQ(SharedObjectUtil::read("musicOn"), nlohmann::json(true));

    // Unmuted, the next lobby fades the music in from silence.
    _events.dispatch(AppEvent::HIDE_LOBBY);
    _events.dispatch(AppEvent::SHOW_LOBBY);
    EXPECT_DOUBLE_EQ(_sounds.getSoundVolume("lobby_music"), 0);
    run(1000);
    // Half of the fade of 2 seconds has passed, so the volume is half of the target 0.5, which is
    // 0.25.
    EXPECT_NEAR(_sounds.getSoundVolume("lobby_music"), 0.25, 0.01);
}

TEST_F(SoundCuesTest, EverySearchLoopStartsFromTheTopAndAFoundMatchEndsIt) {
    start();
    _events.dispatch(AppEvent::START_MATCHING_SOUND);
    run(400);
    _events.dispatch(AppEvent::START_MATCHING_SOUND);
    // The search cue starts at position 1. Had the second event let the old loop run on, the 400
    // ms played would have moved the position well outside the tolerance of 0.1.
    EXPECT_NEAR(_sounds.getSoundPosition("searching_opponent"), 1, 0.1);
    run(300);
    // Stops the loop after 300 ms more, so the next start also proves that a stopped sound does
    // not resume where it was.
    _events.dispatch(PlatformEvent::START_MATCHING_FAILED);
    _events.dispatch(AppEvent::START_MATCHING_SOUND);
    EXPECT_NEAR(_sounds.getSoundPosition("searching_opponent"), 1, 0.1) << "also after a stop part way";

    _events.dispatch(PlatformEvent::SUITABLE_MATCHING_FOUND, ServerEventData{});
    EXPECT_FALSE(_sounds.isSoundPlaying("searching_opponent"));
    EXPECT_TRUE(_sounds.isSoundPlaying("found_opponent"));
    // Longer than the tone of 200 ms, so a cue that plays once is over, while a looping one would
    // still be heard.
    run(250);
    EXPECT_FALSE(_sounds.isSoundPlaying("found_opponent")) << "played once";
    EXPECT_LT(loudnessNow(), 10);
}

}  // namespace
}  // namespace rez
