#pragma once

#include <memory>
#include <string_view>

#include "engine/core/ClockHandle.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AppConfigManager;
class ConfigFeature;
class EndGameSequence;
class EventContext;
class EventDispatcher;
class FrameClock;
class IGameApiService;
class ISocialService;
class IUploadedImages;
class MatchManager;
class Scale3ZoneButton;
struct MatchStartSource;
struct NoPayload;

/// The negotiation behind the rematch screen of a live match ("RematchMediator"). It follows whether the opponent
/// is still in the game-server room and wants another match, greys and enables the buttons, shows what each
/// player said in the header's bubbles, runs the top bar's match-start handshake for a rematch or a new opponent,
/// offers the rematch to the game server, and confirms the result view so that the game screen starts the next
/// match. Home declines the view. Home and the confirmation post the won match when the share box is ticked.
///
/// Its state is one set for the whole run: the next match's countdown clears it, and a view that was pushed back
/// into the queue finds it as it left it.
class RematchMediator final : public Wireable {
public:
    static constexpr std::string_view PLAY_AGAIN = "I want to play again!";
    static constexpr std::string_view CANT_PLAY = "I can't play right now";
    /// Between the end of the start animation and the confirmation.
    static constexpr double PLAY_AGAIN_DELAY_S = 1;

    RematchMediator();
    ~RematchMediator() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Enables or greys one of the view's buttons; a greyed one ignores touches and is desaturated.
    void setEnabled(Scale3ZoneButton* button, bool isEnabled);

    /// The view served now, or none.
    EndGameSequence* view() const { return _view; }
    bool playRematch() const { return _playRematch; }
    bool playNew() const { return _playNew; }
    bool matchOffered() const { return _matchOffered; }
    bool opponentAvailable() const { return _opponentAvailble; }
    /// Whether the confirmation waits on the clock.
    bool isPlayAgainPending() const;

protected:
    void shareVictory();

private:
    void viewAdded(EndGameSequence& view);
    void viewRemoved(EndGameSequence& view);
    void onTriggered(const NoPayload& none, EventContext& context);

    void onOpponentJoined();
    void onOpponentLeft();
    void onMatchingFinished();
    void onOfferReceived();
    void onMatchReady();
    void onFinishCountdown();
    void onEndSceneReady();
    void onBackToLobby();

    void onRematchPressed();
    void onPlayNewPressed();
    void onHomePressed();
    void onResourcesCheckSuccess(const MatchStartSource& source);
    void onResourcesCheckFailed();
    void onStartAnimationCompleted(const MatchStartSource& source);
    void dispatchPlayAgain();

    void updateStatus();
    bool isPayable();
    void initiateMatch(Point point, bool playAgain);
    /// Stops every wait on the handshake and the pending confirmation: the player has left the rematch.
    void abandonHandshake();
    void greyAll();

    EndGameSequence* _view = nullptr;
    std::shared_ptr<const ConfigFeature> _sharingFeature;
    bool _playRematch = false;
    bool _playNew = false;
    bool _matchOffered = false;
    bool _opponentAvailble = false;
    bool _isEndSceneReady = false;
    Point _playAgainPoint;
    Point _playNewPoint;
    ClockHandle _playAgainCall;

    Inject<EventDispatcher> _events;
    Inject<FrameClock> _juggler;
    Inject<MatchManager> _matchManager;
    Inject<AppConfigManager> _config;
    Inject<ISocialService> _social;
    Inject<IUploadedImages> _images;
    Inject<IGameApiService> _gameApi;
    Mediation<EndGameSequence> _mediation;
};

}  // namespace rez
