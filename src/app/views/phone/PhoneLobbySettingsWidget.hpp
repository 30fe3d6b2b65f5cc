#pragma once

#include <memory>
#include <string>

#include "app/managers/ViewManager.hpp"
#include "app/views/web/WebLobbySettingsWidget.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class INotificationService;
struct SwitcherTriggered;

/// The lobby's settings panel of a phone: the social login button above the rows of the web panel, and the
/// notifications switch below them. The button logs in a guest and offers a logged-in player to log out, its words
/// following the guest flag; the switch asks for notifications on or off.
class PhoneLobbySettingsWidget : public WebLobbySettingsWidget {
public:
    static const ViewClass CLASS;

    explicit PhoneLobbySettingsWidget(std::string viewToken);
    ~PhoneLobbySettingsWidget() override;

    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
    void postConstruct() override;
    void preDestroy() override;

    /// Kept when the button is not built yet, and shown once it is.
    void setGuestMode(bool value);
    const std::shared_ptr<SettingsSwitcher>& notificationsSwitcher() const { return _notificationsSwitcher; }
    /// The words on the social login button; none before it is built.
    const std::shared_ptr<Image>& fbLoginText() const { return _fbLoginText; }

protected:
    /// Phones and tablets keep their full panel on any screen: the short web layout has no room for the social row.
    bool webLayout() const override { return false; }

private:
    void createFbLogin();
    void updateFbLoginText();
    void createNotificationsRow();
    void onNotificationsSwitch(const SwitcherTriggered& event);

    std::shared_ptr<Image> _fbLoginText;
    std::shared_ptr<SettingsSwitcher> _notificationsSwitcher;
    bool _guestMode = false;
    Owner _notificationsListener;
    Inject<INotificationService> _notifications;
    Bound<bool> _guestModeBinding;
};

}  // namespace rez
