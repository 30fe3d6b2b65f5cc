/*
 * Connects events of the game and the platform to sound cues. postConstruct registers the
 * listeners and preDestroy removes them; in between, the handlers turn events into calls on the
 * sound manager by cue name. Two sounds repeat forever, the lobby music and the opponent search,
 * so they depend on a later event to stop them: HIDE_LOBBY for the first, and a found opponent, a
 * failed matching or the countdown for the second.
 */
#include "app/controllers/SoundController.hpp"

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/Stage.hpp"
#include "platform/enums/SoundEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/sound/ISoundManager.hpp"
#include "platform/managers/web/SoundManager.hpp"

namespace rez {

namespace {
// Repeats until stopped.
constexpr int FOREVER = -1;
// Any start other than 0 plays from there: 1 ms is the top of the sound, whatever stopped it before.
constexpr double FROM_THE_TOP = 1;
}  // namespace

SoundController::SoundController() : _events(this), _sounds(this, "SoundManager"), _stage(this), _clock(this) {}

SoundController::~SoundController() = default;

// Joins prefix and number with an underscore: `streak` and 5 give `streak_5`.
std::string SoundController::numbered(std::string_view prefix, std::int64_t number) {
    return std::string(prefix) + "_" + std::to_string(number);
}

void SoundController::postConstruct() {
    EventDispatcher& events = *_events;
    events.listen(this, PlatformEvent::MUTE_SOUND, &SoundController::onMuteSound);
    events.listen(this, PlatformEvent::MUTE_MUSIC, &SoundController::onMuteMusic);
    events.listen(this, AppEvent::SHOW_LOBBY, &SoundController::onShowLobby);
    events.listen(*this, AppEvent::HIDE_LOBBY, [this] { stop(SoundEnum::LOBBY_MUSIC); });
    events.listen(*this, AppEvent::LOCATION_SWAP, [this] { play(SoundEnum::SWIPE_LOCATION); });
    events.listen(this, AppEvent::START_MATCHING_SOUND, &SoundController::onStartMatchingSound);
    events.listen(this, PlatformEvent::SUITABLE_MATCHING_FOUND, &SoundController::onOpponentFound);
    events.listen(this, AppEvent::ON_FAKE_MATCHING_FOUND_SOUND, &SoundController::onOpponentFound);
    // Matching can fail at its start or at its finish, and the search sound must end in both
    // cases, as it repeats until stopped.
    events.listen(this, PlatformEvent::START_MATCHING_FAILED, &SoundController::stopSearching);
    events.listen(this, PlatformEvent::FINISH_MATCHING_FAILED, &SoundController::stopSearching);
    events.listen(this, AppEvent::START_COUNTDOWN, &SoundController::onStartCountdown);
    events.listen(*this, AnimationEvent::FINISH_CARDS_DEALING, [this] { stop(SoundEnum::DEALING_CARDS); });
    events.listen(*this, AppEvent::USUAL_CARD_IS_AVAILABLE, [this] { play(SoundEnum::REGULAR_CARD_COLLECT); });
    events.listen(this, AppEvent::GOLDEN_CARD_IS_AVAILABLE, &SoundController::onGoldenCardAvailable);
    events.listen(this, AppEvent::OPPONENT_GOLDEN_NUM, &SoundController::onOpponentGoldenCards);
    events.listen(this, AppEvent::STREAK_NUM_UPDATE, &SoundController::onStreakUpdate);
    events.listen(*this, AppEvent::USER_WINS, [this] { play(SoundEnum::WIN_GAME); });
    // A tie is told as a loss.
    events.listen(*this, AppEvent::USER_LOST, [this] { play(SoundEnum::LOSE_GAME); });
    events.listen(this, AnimationEvent::PLAY_UNLOCK_LOCATION_ANIMATION, &SoundController::onPlayUnlockAnimation);
    // The game screen raises touches of the draw pile on its own view; they bubble up to the stage.
    _stage->listen(*this, AppEvent::CARD_IN_PILE_TOUCHED, [this] { play(SoundEnum::DRAW_CARD); });
}

void SoundController::preDestroy() {
    _events->unlistenAll(*this);
    // The stage keeps its own listeners: without this call the draw-pile lambda, which holds
    // `this`, would stay registered after the controller is gone.
    _stage->unlistenAll(*this);
}

// Passes the name alone, so the start and the repeats are the sound manager's defaults; the two
// looping sounds call playSound directly for that reason.
void SoundController::play(std::string_view name) { _sounds->playSound(name); }

void SoundController::stop(std::string_view name) { _sounds->stopSound(name); }

void SoundController::onMuteSound(const MuteChange& change) {
    if (change.mute) {
        _sounds->muteAllSounds();
    } else {
        _sounds->unmuteAllSounds();
    }
}

void SoundController::onMuteMusic(const MuteChange& change) {
    if (change.mute) {
        _sounds->muteMusic();
    } else {
        _sounds->unmuteMusic();
    }
}

void SoundController::onShowLobby() {
    // From 0, so that the music goes on from where hiding the lobby stopped it.
    _sounds->playSound(SoundEnum::LOBBY_MUSIC, 0, FOREVER, true);
    // Fades to the music volume held at this moment, after the call that starts the music.
    _sounds->fadeSound(SoundEnum::LOBBY_MUSIC, LOBBY_FADE_IN_SECONDS, SoundManager::musicVolume);
}

// Starts at the top each time, unlike the lobby music, so a new search does not go on from where
// the last one was cut off.
void SoundController::onStartMatchingSound() { _sounds->playSound(SoundEnum::SEARCHING_OPPONENT, FROM_THE_TOP, FOREVER, true); }

void SoundController::stopSearching() { stop(SoundEnum::SEARCHING_OPPONENT); }

void SoundController::onOpponentFound() {
    stopSearching();
    play(SoundEnum::FOUND_OPPONENT);
}

void SoundController::onStartCountdown() {
    stopSearching();
    play(SoundEnum::MATCH_START_COUNTDOWN);
    play(SoundEnum::DEALING_CARDS);
}

void SoundController::onGoldenCardAvailable(const GoldenCards& cards) {
    // Counts the gold cards freed by this move, not those held: nearly always the first cue.
    play(numbered(SoundEnum::GOLD_CARD, static_cast<std::int64_t>(cards.goldenCardsListId.size())));
}

// Two gold cards in the list give the cue ending in `_2`; a cue must exist for each count that can
// occur.
void SoundController::onOpponentGoldenCards(const GoldenCards& cards) {
    play(numbered(SoundEnum::OPPONENT_GOLD_CARD, static_cast<std::int64_t>(cards.goldenCardsListId.size())));
}

void SoundController::onStreakUpdate(const StreakUpdate& streak) {
    // Only milestones carry a message, so only they have a cue.
    if (!streak.message || streak.message->empty()) return;
    // The streak number picks the cue: a milestone at 5 ends in `_5`, so a new milestone needs a
    // cue of its own.
    play(numbered(SoundEnum::STREAK, streak.num));
}

void SoundController::onPlayUnlockAnimation() {
    play(SoundEnum::UNLOCK_NEW_LOCATION);
    // The pop comes ICON_POP_DELAY_MS after the unlock sound is started; the timer has this
    // controller as its owner, since the callback uses `this`.
    _clock->setTimeout(*this, ICON_POP_DELAY_MS, [this] { play(SoundEnum::UNLOCK_LOCATION_ICON_POP); });
}

}  // namespace rez
