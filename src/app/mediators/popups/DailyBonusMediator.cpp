/*
 * Connects the popup's button events to a single collect run. The mediation hands each popup to
 * viewAdded, which stores it and clears the collected flag; onTriggered then lets only the collect
 * button through to collect(). That call starts the coins, tells the controller and schedules the
 * close under _viewTime, so both the popup's removal and preDestroy can end the pending close.
 */
#include "app/mediators/popups/DailyBonusMediator.hpp"

#include "app/controllers/DailyBonusController.hpp"
#include "app/controllers/IAppScreens.hpp"
#include "app/views/common/popups/dailybonus/DailyBonusPopup.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez {

DailyBonusMediator::DailyBonusMediator()
    : _controller(this, "DailyBonusController"),
      _screens(this, "AppController"),
      _frames(this),
      _mediation(this, DailyBonusPopup::CLASS, &DailyBonusMediator::viewAdded, &DailyBonusMediator::viewRemoved) {}

DailyBonusMediator::~DailyBonusMediator() = default;

void DailyBonusMediator::preDestroy() { _viewTime.endRegistrations(); }

void DailyBonusMediator::viewAdded(DailyBonusPopup& popup) {
    _view = &popup;
    _collected = false;
    popup.listen(this, ButtonEvents::TRIGGERED, &DailyBonusMediator::onTriggered);
}

void DailyBonusMediator::viewRemoved(DailyBonusPopup& popup) {
    popup.unlistenAll(*this);
    // Removal of a popup that is no longer the current one drops its listeners only; the current
    // popup keeps its pending close.
    if (_view != &popup) return;
    _viewTime.endRegistrations();
    _view = nullptr;
}

void DailyBonusMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    if (_view == nullptr || context.target() == nullptr || context.target() != _view->collectBtn().get()) return;
    collect();
}

void DailyBonusMediator::collect() {
    // One press collects; the popup takes no touches from then on, and a press already under way finds it done.
    if (_collected) return;
    _collected = true;
    const auto& button = _view->collectBtn();
    // The coins are only for show: without an overlay or a parent to map the position, they are
    // skipped and the bonus is still collected below.
    if (const auto overlay = _screens->topBarAndStreams(); overlay && button->parent() != nullptr) {
        RewardStream stream;
        stream.showOnParent = true;
        overlay->showCoinsStreamFrom(button->parent()->localToGlobal({button->x(), button->y()}), std::move(stream));
    }
    _controller->colectBonus();
    _view->setTouchable(false);
    _view->keepOutOfQueue();
    _frames->delayCall(_viewTime, CLOSE_DELAY, [this] {
        if (_view != nullptr) _view->decline({}, true);
    });
}

}  // namespace rez
