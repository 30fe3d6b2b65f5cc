#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventDispatcher;
class ILobbyShownEventHandler;
class ILogger;
struct NotificationOpening;

/// The chain of lobby-shown actions ("LobbyShownEventController"): each time the lobby is shown it asks the message
/// center, the rating request and the daily bonus, in that order, whether they have something to show; one that
/// shows a popup holds the chain until it calls its finish callback, and only then is the next one asked. The
/// lobby's unlock animations pause it, a push while the lobby is up rewinds it to the message center, and a match
/// start ends the lobby's turn. It is driven by events alone.
///
/// An action whose component is not in this build counts as one with nothing to show.
class LobbyShownEventController final : public Wireable {
public:
    /// The actions, in asking order.
    static constexpr int HANDLERS = 3;

    LobbyShownEventController();
    ~LobbyShownEventController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Where the current run stands: the position of the action asked last (-1 before the first), and whether the
    /// run is over.
    int counter() const { return _counter; }
    bool isAllHandlersDone() const { return _isAllHandlersDone; }
    bool isLobbyActive() const { return _isLobbyActive; }
    bool isUnlockAnimationActive() const { return _isUnlockAnimationActive; }

private:
    struct Link {
        ILobbyShownEventHandler* handler = nullptr;
        std::string name;
    };

    void onShowLobby();
    void onNotificationLastEvent(const NotificationOpening& opening);
    void onPlayUnlockAnimation();
    void onFinishUnlockAnimation();
    void onInitiateMatch();
    void onActionFinish(const std::string& name);
    void advance();

    std::shared_ptr<ILogger> _log;
    std::vector<Link> _handlers;
    int _counter = -1;
    bool _isLobbyActive = false;
    bool _isUnlockAnimationActive = false;
    bool _isAllHandlersDone = false;

    Inject<EventDispatcher> _events;
    Inject<ILobbyShownEventHandler> _messageCenter;
    Inject<ILobbyShownEventHandler> _rateUs;
    Inject<ILobbyShownEventHandler> _dailyBonus;
};

}  // namespace rez
