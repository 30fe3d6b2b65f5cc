#pragma once

#include "engine/geom/Geometry.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventContext;
class EventDispatcher;
class PracticeGameEndPopup;
struct MatchStartSource;
struct NoPayload;

/// Answers for the practice result popups ("PracticeGameEndMediator"): the close and lobby buttons decline the
/// popup; "Play Again" runs the match-start handshake and confirms the popup only once the top bar's start
/// animation has ended, so the next game starts on the same screen. A refused handshake leaves the popup as it is.
class PracticeGameEndMediator final : public Wireable {
public:
    PracticeGameEndMediator();
    ~PracticeGameEndMediator() override;

    void preDestroy() override;

    /// The popup on screen, or none.
    PracticeGameEndPopup* view() const { return _view; }

private:
    void viewAdded(PracticeGameEndPopup& popup);
    void viewRemoved(PracticeGameEndPopup& popup);
    void onTriggered(const NoPayload& none, EventContext& context);
    void playAgain();
    void onMatchStartFlowCompleted(const MatchStartSource& source);
    void onResourcesCheckFailed();
    void stopWaiting();

    PracticeGameEndPopup* _view = nullptr;
    /// Where "Play Again" is on the stage: the start of the top bar's coin flight.
    Point _playAgainPoint;
    Inject<EventDispatcher> _events;
    Mediation<PracticeGameEndPopup> _mediation;
};

}  // namespace rez
