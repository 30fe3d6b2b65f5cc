/*
 * Steps the running game from the practice offer to a settled table, a little on each `poll`. It
 * looks for the offer on the stage, touches it through the stage's own touch input, then asks the
 * controller, model, popup manager and table scene whether anything still moves. Both waits share
 * `_seenAt`, which is cleared whenever the awaited state is lost and when the phase changes.
 */
#include "StillTableDriver.hpp"

#include <algorithm>
#include <memory>

#include "RezavovovMobile.hpp"
#include "app/controllers/AppController.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/game/TableScene.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/IPopup.hpp"
#include "platform/ui/ShownObjects.hpp"

namespace rez::bench {

namespace {

/// A person looks at the offer before touching it, and at the table before calling it still.
constexpr double LOOK_S = 0.5;
constexpr double SETTLED_S = 1;
constexpr int TOUCH_ID = 1;
// Both ends of the touch are sent in one poll; the second is merely stamped this much later.
constexpr double TOUCH_S = 0.05;

// A hidden or fully transparent ancestor hides the object too, so the whole chain of parents is
// checked.
bool shown(const DisplayObject& object) {
    if (!object.onStage()) return false;
    for (const DisplayObject* each = &object; each != nullptr; each = each->parent()) {
        if (!each->visible() || each->alpha() <= 0) return false;
    }
    return true;
}

/// The table waits for the player: the countdown is over, the match runs and no card flies.
bool tableWaits(WiringContainer& container) {
    const auto table =
        std::dynamic_pointer_cast<GameScreenView>(container.get<AppController>("AppController").currentView().lock());
    if (table == nullptr || !table->playing() || !container.get<PracticeModel>("PracticeModel").isPlaying()) return false;
    // Only the countdown popup holds the table back; another popup does not.
    if (IPopup* popup = container.get<MobilePopupManager>("PopupManager").popup()) {
        const ClassDescriptor* shownClass = popup->view().classDescriptor();
        if (shownClass != nullptr && shownClass->isA(PracticeCountdownPopup::CLASS)) return false;
    }
    if (table->arrivals().inFlight() > 0) return false;
    // Arrivals and card animations are checked separately, and both must have ended. A scene
    // without cards passes this test.
    return std::none_of(table->scene().cards->begin(), table->scene().cards->end(),
                        [&](const auto& entry) { return table->scene().isAnimating(*entry.second); });
}

}  // namespace

void StillTableDriver::poll() {
    AppView* root = _game.root();
    if (root == nullptr || _phase == Phase::Still) return;
    if (_phase == Phase::Offer) {
        DisplayObject* offer = findShown(*root->stage(), "Play Offline");
        if (offer == nullptr) {
            _seenAt = -1;
            return;
        }
        if (_seenAt < 0) _seenAt = now();
        // An offer first seen at 3.0 s is touched from 3.5 s on. If `tap` refuses, `_seenAt`
        // stays, so the next poll tries again at once.
        if (now() - _seenAt >= LOOK_S && tap(*offer)) {
            _phase = Phase::Table;
            _seenAt = -1;
        }
        return;
    }
    if (!tableWaits(root->container())) {
        _seenAt = -1;
        return;
    }
    if (_seenAt < 0) _seenAt = now();
    if (now() - _seenAt < SETTLED_S) return;
    _phase = Phase::Still;
    std::fprintf(_reports, "table still\n");
    // Flushed at once, because a reader on a pipe starts measuring at this line.
    std::fflush(_reports);
}

bool StillTableDriver::tap(const DisplayObject& object) {
    if (!shown(object)) return false;
    // Bounds are taken in stage coordinates, as `processTouch` gets them: x = 800 and width 320
    // give a touch at 960.
    const Rect area = object.bounds(object.stage());
    const Point middle{area.x + area.width / 2, area.y + area.height / 2};
    Stage& stage = *_game.root()->stage();
    stage.processTouch(TOUCH_ID, TouchPhase::Began, middle, now());
    stage.processTouch(TOUCH_ID, TouchPhase::Ended, middle, now() + TOUCH_S);
    return true;
}

// Seconds since the driver was made, on a clock that never runs back, so -1 cannot be a real time.
double StillTableDriver::now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count(); }

}  // namespace rez::bench
