#pragma once

#include "engine/core/WallClock.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AppConfigManager;
class EventContext;
class EventDispatcher;
class FreeCoinsController;
class FreeCoinsPopup;
class IAppScreens;
class IInviteOffer;
class ILoginService;
class UserTrackingManager;
struct AdvReadiness;
struct CoinBonusReadiness;
struct NoPayload;

/// Answers for the free-coins popup ("FreeCoinsPopupMediator"): it ticks the chest's countdown once a second,
/// claims the timed bonus once it is ready, starts a video, sends a guest to the social login and a logged-in
/// player to the invitations, and keeps each offer from acting twice on one press: a claimed bonus waits for
/// the next ready notice, a started video for the popup's next opening.
class FreeCoinsPopupMediator final : public Wireable {
public:
    static constexpr WallClock::Milliseconds TICK_MS = 1000;
    static constexpr int STREAM_COINS = 50;

    FreeCoinsPopupMediator();
    ~FreeCoinsPopupMediator() override;

    void postConstruct() override;
    void preDestroy() override;

    FreeCoinsPopup* view() const { return _view; }
    bool collectBtnClicable() const { return _collectBtnClicable; }
    bool connectInviteBtnClicable() const { return _connectInviteBtnClicable; }
    bool watchBtnClicable() const { return _watchBtnClicable; }

private:
    void viewAdded(FreeCoinsPopup& popup);
    void viewRemoved(FreeCoinsPopup& popup);
    void setGuestMode(bool guest);
    void onTick();
    void onCoinBonusReady(const CoinBonusReadiness& readiness);
    void onAdvReady(const AdvReadiness& readiness);
    void onTriggered(const NoPayload& none, EventContext& context);
    void collect();
    void watch();
    void connectOrInvite();
    void stopTimer();

    bool _isGuestMode = false;
    FreeCoinsPopup* _view = nullptr;
    TimerHandle _timer;
    bool _collectBtnClicable = true;
    bool _connectInviteBtnClicable = true;
    bool _watchBtnClicable = true;

    Inject<ILoginService> _social;
    Inject<IInviteOffer> _inviteOffer;
    Inject<IAppScreens> _screens;
    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<FreeCoinsController> _controller;
    Inject<UserTrackingManager> _tracking;
    Bound<bool> _guestMode;
    Mediation<FreeCoinsPopup> _mediation;
};

}  // namespace rez
