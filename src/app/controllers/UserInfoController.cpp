/*
 * Shows and hides two profile panels in answer to toggle events and finished touches. Both event
 * sources lead to the same toggle handler, which hides the panel if it is on stage and otherwise
 * refreshes its avatar, adds it as a view and places it. The touch handler closes panels when a
 * touch ends outside them, but leaves out the widgets that raise toggles. Each panel is created
 * lazily and reused, so a panel pointer may be null until its first opening.
 */
#include "app/controllers/UserInfoController.hpp"

#include "app/views/common/topbar/XpWidget.hpp"
#include "app/views/common/widgets/UserInfoWidget.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/ui/IViewLayers.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

/// Whether `object` or one of its parents is of class `T`.
template <class T>
bool within(const DisplayObject* object) {
    // The walk starts at the object itself, and a null object gives false.
    for (; object != nullptr; object = object->parent()) {
        if (dynamic_cast<const T*>(object) != nullptr) return true;
    }
    return false;
}

// A panel not made yet counts as not shown, so callers need no null check of their own.
bool isShown(const std::shared_ptr<UserInfoWidget>& panel) { return panel && panel->onStage(); }

}  // namespace

UserInfoController::UserInfoController()
    : _dispatcher(this),
      _viewManager(this),
      _matchContext(this, "MatchManager"),
      _stage(this),
      _sf(this, "Environment", &EnvironmentUtil::scaleFactor) {}

UserInfoController::~UserInfoController() = default;

void UserInfoController::postConstruct() {
    _dispatcher->listen(this, PlatformEvent::TOGGLE_USER_INFO, &UserInfoController::onToggle);
    // The top bar's XP widget raises its toggle on itself, and it bubbles up to here.
    _stage->listen(this, PlatformEvent::TOGGLE_USER_INFO, &UserInfoController::onToggle);
    _stage->listen(this, DisplayEvents::TOUCH, &UserInfoController::onTouch);
}

// Both sources must be released, since the toggle is listened for on the dispatcher and on the
// stage alike.
void UserInfoController::preDestroy() {
    _dispatcher->unlistenAll(*this);
    _stage->unlistenAll(*this);
}

UserInfoWidget& UserInfoController::preparedOwnPanel() {
    if (!_own) {
        _own = std::make_shared<UserInfoWidget>(std::string(OWN_TOKEN), _matchContext->userAvatar());
    } else {
        // A kept panel still holds the avatar of its last opening, so it is given the current one.
        _own->setAvatar(_matchContext->userAvatar());
    }
    return *_own;
}

UserInfoWidget& UserInfoController::preparedOpponentPanel() {
    if (!_opponent) {
        _opponent = std::make_shared<UserInfoWidget>(std::string(OPPONENT_TOKEN), _matchContext->opponentAvatar(), false);
    } else {
        _opponent->setAvatar(_matchContext->opponentAvatar());
    }
    return *_opponent;
}

bool UserInfoController::hideIfShown(const std::shared_ptr<UserInfoWidget>& panel) {
    if (!isShown(panel)) return false;
    panel->hide();
    return true;
}

void UserInfoController::open(UserInfoWidget& panel, double x, double y) {
    panel.setVisible(true);
    _viewManager->addView(panel.self());
    // Fractions are cut off so that the panel sits on whole pixels: 37.9 becomes 37.
    panel.setPosition(static_cast<float>(truncateToInt(x)), static_cast<float>(truncateToInt(y)));
}

void UserInfoController::onToggle(const UserInfoToggle& toggle) {
    const auto* side = std::get_if<UserInfoSide>(&toggle.from);
    if (side == nullptr) {
        // From the top bar: the player's own panel, below the bar.
        if (hideIfShown(_own)) return;
        // The design position is scaled at each opening: a factor of 2 puts the panel at 24, 100.
        const double sf = *_sf;
        open(preparedOwnPanel(), TOP_BAR_X * sf, TOP_BAR_Y * sf);
        return;
    }
    const std::shared_ptr<DisplayObject> picture = side->target.lock();
    if (hideIfShown(side->isLeft ? _own : _opponent)) return;
    const Rect area = picture ? picture->bounds(nullptr) : Rect{};
    // A picture at y 100 and 50 high puts the panel's top at 140, over the picture's lowest fifth.
    const double y = area.y + BELOW_PICTURE * area.height;
    if (side->isLeft) {
        open(preparedOwnPanel(), area.x, y);
    } else {
        UserInfoWidget& panel = preparedOpponentPanel();
        open(panel, area.x, y);
        // Right edges aligned, now that the panel is built and has its width.
        panel.setX(static_cast<float>(truncateToInt(area.x - (panel.width() - area.width))));
    }
}

// Toggling widgets are skipped because hiding their panel here could let the toggle that follows
// open it again.
void UserInfoController::onTouch(const TouchEvent& event) {
    for (const Touch& touch : event.touches) {
        if (touch.phase != TouchPhase::Ended) continue;
        // Pictures and the XP widget toggle the panels themselves.
        if (within<UserPic>(touch.target) || within<XpWidget>(touch.target)) continue;
        for (const auto* panel : {&_own, &_opponent}) {
            if (!isShown(*panel)) continue;
            // A touch counts as on the panel if its target is the panel or inside it, or if its
            // point lies within the bounds, which also covers touches with no target.
            const bool onPanel =
                (touch.target != nullptr && (touch.target == panel->get() || (*panel)->contains(touch.target))) ||
                (*panel)->bounds(nullptr).contains(touch.global);
            if (!onPanel) (*panel)->hide();
        }
    }
}

}  // namespace rez
