#pragma once

#include "engine/core/Owner.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventContext;
class EventDispatcher;
class IMatchContext;
class IMatchSessionControl;
class NoNetworkPopup;
struct NoPayload;

/// Turns "Play Offline" on the offer of a practice game into a practice match on a practice location chosen at
/// random, started through the same handshake as a match from the lobby; once the handshake's slide is over it
/// confirms the popup, whose confirm event opens the game screen. Registered as "NoNetworkMediator".
class NoNetworkMediator final : public Wireable {
public:
    NoNetworkMediator();
    ~NoNetworkMediator() override;

    /// A press started the handshake, which has not ended yet.
    bool isStartPending() const { return _pending; }

private:
    void viewAdded(NoNetworkPopup& view);
    void viewRemoved(NoNetworkPopup& view);
    void onTriggered(const NoPayload& none, EventContext& context);
    void onStartMatchFlowCompleted();
    void onResourcesCheckFailed();
    void endPendingStart();

    Inject<EventDispatcher> _events;
    Inject<IMatchContext> _match;
    Inject<IMatchSessionControl> _session;
    Mediation<NoNetworkPopup> _mediation;

    NoNetworkPopup* _view = nullptr;
    /// Where "Play Offline" is on the stage, taken when the popup came.
    Point _playOfflinePoint;
    /// The handshake's two endings, heard while a start is pending.
    Owner _pendingStart;
    bool _pending = false;
};

}  // namespace rez
