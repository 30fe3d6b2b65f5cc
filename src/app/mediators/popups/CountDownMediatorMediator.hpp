#pragma once

#include <memory>

#include "app/views/common/popups/game/ICountdownFinishes.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AppConfigManager;
class EventDispatcher;
class FrameClock;
class IMatchContext;
class PracticeCountdownPopup;
class UserAvatar;
struct BotAvatarReady;

/// The one mediator of every countdown popup (the practice one and the classes derived directly from it): it
/// starts the popup as it is shown and hands it the player's and the opponent's profiles as the match context
/// announces them; an opponent without a picture address, or a made-up one, is not handed on. An opponent who
/// took the seat in the room before the live countdown came on screen is announced to it as it comes, and so is the
/// second tutorial game's bot when its profile came while that countdown still waited in the queue. It also keeps
/// what a countdown's finish must still do after its popup has gone ("CountDownMediatorMediator").
class CountDownMediatorMediator final : public Wireable, public ICountdownFinishes {
public:
    CountDownMediatorMediator();
    ~CountDownMediatorMediator() override;

    void postConstruct() override;
    void raiseAfter(double seconds, const Event<>& event) override;

    /// The popup on screen, or none.
    PracticeCountdownPopup* popup() const { return _popup; }

private:
    void viewAdded(PracticeCountdownPopup& popup);
    void viewRemoved(PracticeCountdownPopup& popup);
    void onUserAvatar(const std::shared_ptr<UserAvatar>& avatar);
    void onOpponentAvatar(const std::shared_ptr<UserAvatar>& avatar);
    void onOpponentJoinedRoom() { _opponentInRoom = true; }
    void onOpponentGone() { _opponentInRoom = false; }
    void onBotAvatarReady(const BotAvatarReady& ready);

    PracticeCountdownPopup* _popup = nullptr;
    std::shared_ptr<UserAvatar> _userAvatar;
    /// The last acceptable opponent since the last popup went.
    std::shared_ptr<UserAvatar> _opponentAvatar;
    /// Whether the opponent of the current room has taken the seat since the last popup went.
    bool _opponentInRoom = false;
    /// The tutorial bot's profile that came while no second tutorial countdown was on screen to hear it.
    std::shared_ptr<BotAvatarReady> _botAvatar;

    Inject<IMatchContext> _matchManager;
    Inject<AppConfigManager> _configManager;
    Inject<EventDispatcher> _events;
    Inject<FrameClock> _juggler;
    Bound<std::shared_ptr<UserAvatar>> _boundUserAvatar;
    Bound<std::shared_ptr<UserAvatar>> _boundOpponentAvatar;
    Mediation<PracticeCountdownPopup> _mediation;
};

}  // namespace rez
