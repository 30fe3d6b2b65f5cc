/*
 * Keeps the permission prompt in step with two watched values, guest mode and the friends
 * permission, and turns a press on it into a login or a permission request. The setters store
 * their value whether or not a panel is present, and update() applies both, so viewAdded() can
 * show the right state at once. A login during a game also closes the ask-coins popup. One panel
 * is served at a time, through _view.
 */
#include "app/mediators/FaceBookPromptMediator.hpp"

#include "app/controllers/IAppScreens.hpp"
#include "app/controllers/PermissionsRequestController.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/widgets/FacebookPermissionPromptWidget.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/ViewWiring.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/MessageCenterEvent.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/socialapi/FBLoginSourceEnum.hpp"
#include "platform/services/socialapi/FacebookConstEnum.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez {

FaceBookPromptMediator::FaceBookPromptMediator()
    : _social(this, "SocialService"),
      _popupManager(this, "PopupManager"),
      _popupProvider(this, "PopupProvider"),
      _viewsProvider(this, "ViewsProvider"),
      _appController(this, "AppController"),
      _events(this),
      _guestMode(this, "ConfigManager", &AppConfigManager::guestMode, &FaceBookPromptMediator::setGuestMode),
      _friendsPermissionGranted(this, "PermissionsController", &PermissionsRequestController::friendsPermissionGranted,
                                &FaceBookPromptMediator::setFriendsPermission),
      _mediation(this, FacebookPermissionPromptWidget::CLASS, &FaceBookPromptMediator::viewAdded,
                 &FaceBookPromptMediator::viewRemoved) {}

FaceBookPromptMediator::~FaceBookPromptMediator() = default;

void FaceBookPromptMediator::preDestroy() { stopListening(); }

void FaceBookPromptMediator::viewAdded(FacebookPermissionPromptWidget& panel) {
    // Lets go of an earlier panel, and has to come before _view is set, since it clears that
    // pointer. It also keeps the login listeners from being registered twice.
    stopListening();
    _view = &panel;
    panel.listen(this, ButtonEvents::TRIGGERED, &FaceBookPromptMediator::onTriggered);
    _events->listen(this, PlatformEvent::SERVICE_LOGIN_SUCCESS, &FaceBookPromptMediator::onServiceLogin);
    _events->listen(this, PlatformEvent::SERVICE_RELOGIN_SUCCESS, &FaceBookPromptMediator::onServiceLogin);
    update();
}

void FaceBookPromptMediator::viewRemoved(FacebookPermissionPromptWidget& panel) {
    // An older panel leaving after a newer one came changes nothing for the newer one.
    if (_view != &panel) return;
    stopListening();
}

void FaceBookPromptMediator::stopListening() {
    if (_view != nullptr) _view->unlistenAll(*this);
    if (_events) _events->unlistenAll(*this);
    _view = nullptr;
}

void FaceBookPromptMediator::setGuestMode(bool guest) {
    _isGuest = guest;
    update();
}

void FaceBookPromptMediator::setFriendsPermission(bool granted) {
    _friendsPermission = granted;
    update();
}

// Guest mode is tested first: a guest gets the prompt whatever the permission flag says. It is
// hidden when the player is no guest and has granted the permission.
void FaceBookPromptMediator::update() {
    if (_view == nullptr) return;
    if (_isGuest) {
        _view->updateButtons(true);
        _view->setVisible(true);
    } else if (!_friendsPermission) {
        _view->updateButtons(false);
        _view->setVisible(true);
    } else {
        _view->setVisible(false);
    }
}

void FaceBookPromptMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    // The press is the prompt's own: the popup it sits on hears "triggered" from its rows, with a payload of theirs.
    context.stopPropagation();
    // The tests run in the same order as in update(), so the press matches the state shown. If
    // neither holds, the press is swallowed without effect.
    if (_isGuest) {
        _social->login(std::string(FBLoginSourceEnum::MESSAGE_CENTER));
    } else if (!_friendsPermission) {
        _social->requestPermissions(std::string(FacebookConstEnum::FRIENDS_PERMISSION));
    }
}

void FaceBookPromptMediator::onServiceLogin(const ServerReply& /*reply*/) {
    // Goes on when the popup now shown is the ask-coins popup and the current screen is the game
    // screen; a login elsewhere, or with no popup up, changes nothing here.
    IPopup* shown = _popupManager->popup();
    if (shown == nullptr || !isOfClass(&shown->view(), &_popupProvider->askCoinsPopup())) return;
    // The locked pointer keeps the screen alive while its class is tested; a screen already gone
    // counts as not being the game.
    const std::shared_ptr<DisplayObject> screen = _appController->currentView().lock();
    if (!screen || !isOfClass(screen.get(), _viewsProvider->GameScreen())) return;
    // The popup offered the login; with a new account its friends and requests are no longer what it shows.
    stopListening();
    // Cleared before the shown popup is removed, so the requests dropped here cannot come up in
    // its place. The listeners went even earlier, so a further login event cannot run this again
    // for the same panel and close whatever is shown next.
    _popupManager->clearQueue(KEPT_PRIORITY);
    _popupManager->removePopup(MessageCenterEvent::MESSAGE_CENTER_CLOSED);
}

}  // namespace rez
