#pragma once

#include "engine/core/Owner.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class DailyBonusController;
class DailyBonusPopup;
class EventContext;
class FrameClock;
class IAppScreens;
struct NoPayload;

/// Answers the daily bonus's collect button ("DailyBonusMediator"): coins fly from the button to the balance, the
/// bonus is collected once however often the button is pressed, and the popup closes itself a second later.
class DailyBonusMediator final : public Wireable {
public:
    static constexpr double CLOSE_DELAY = 1.0;

    DailyBonusMediator();
    ~DailyBonusMediator() override;

    void preDestroy() override;

    DailyBonusPopup* view() const { return _view; }

private:
    void viewAdded(DailyBonusPopup& popup);
    void viewRemoved(DailyBonusPopup& popup);
    void onTriggered(const NoPayload& none, EventContext& context);
    void collect();

    DailyBonusPopup* _view = nullptr;
    bool _collected = false;
    /// The close call of the popup on screen; it ends when that popup goes.
    Owner _viewTime;
    Inject<DailyBonusController> _controller;
    Inject<IAppScreens> _screens;
    Inject<FrameClock> _frames;
    Mediation<DailyBonusPopup> _mediation;
};

}  // namespace rez
