#pragma once

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AbstractPopupProvider;
class EventContext;
class EventDispatcher;
class FacebookPermissionPromptWidget;
class IAppScreens;
class ILoginService;
class IViewsProvider;
class PopupManager;
struct NoPayload;
struct ServerReply;

/// Drives the social prompt panels ("FaceBookPromptMediator"): a guest is offered the social login, a logged-in
/// player who hides their friends the friends permission, and anyone else sees no panel. It serves the panel
/// added last. A login finished from the ask-coins popup over the table closes that popup, since what it offers
/// changes with the account.
class FaceBookPromptMediator final : public Wireable {
public:
    /// Requests of this priority or above stay queued when a login closes the ask-coins popup.
    static constexpr int KEPT_PRIORITY = 200;

    FaceBookPromptMediator();
    ~FaceBookPromptMediator() override;

    void preDestroy() override;

    FacebookPermissionPromptWidget* view() const { return _view; }

private:
    void viewAdded(FacebookPermissionPromptWidget& panel);
    void viewRemoved(FacebookPermissionPromptWidget& panel);
    void setGuestMode(bool guest);
    void setFriendsPermission(bool granted);
    void update();
    void onTriggered(const NoPayload& none, EventContext& context);
    void onServiceLogin(const ServerReply& reply);
    void stopListening();

    bool _isGuest = false;
    bool _friendsPermission = false;
    FacebookPermissionPromptWidget* _view = nullptr;

    Inject<ILoginService> _social;
    Inject<PopupManager> _popupManager;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<IViewsProvider> _viewsProvider;
    Inject<IAppScreens> _appController;
    Inject<EventDispatcher> _events;
    Bound<bool> _guestMode;
    Bound<bool> _friendsPermissionGranted;
    Mediation<FacebookPermissionPromptWidget> _mediation;
};

}  // namespace rez
