#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventDispatcher;
class ISoundManager;
class Stage;
class WallClock;
struct GoldenCards;
struct MuteChange;
struct StreakUpdate;

/// Plays the cues of lobby and match in answer to the game's events ("SoundController"): the lobby
/// music, the search loop, countdown and dealing, drawn and collected cards, rising gold-card and streak
/// cues, the end of a match and the unlocking of a location; and turns the settings' switches into
/// mutes. It keeps nothing but its registrations: the sounds belong to the sound player.
class SoundController : public Wireable {
public:
    /// The location icon pops this long after the unlock sound begins.
    static constexpr std::int64_t ICON_POP_DELAY_MS = 2000;
    /// The lobby music rises to its volume over this time.
    static constexpr double LOBBY_FADE_IN_SECONDS = 2;

    SoundController();
    ~SoundController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// A numbered cue: the prefix, an underscore and the number in decimal.
    static std::string numbered(std::string_view prefix, std::int64_t number);

private:
    void onMuteSound(const MuteChange& change);
    void onMuteMusic(const MuteChange& change);
    void onShowLobby();
    void onStartMatchingSound();
    void onOpponentFound();
    void stopSearching();
    void onStartCountdown();
    void onGoldenCardAvailable(const GoldenCards& cards);
    void onOpponentGoldenCards(const GoldenCards& cards);
    void onStreakUpdate(const StreakUpdate& streak);
    void onPlayUnlockAnimation();
    void play(std::string_view name);
    void stop(std::string_view name);

    Inject<EventDispatcher> _events;
    Inject<ISoundManager> _sounds;
    Inject<Stage> _stage;
    Inject<WallClock> _clock;
};

}  // namespace rez
