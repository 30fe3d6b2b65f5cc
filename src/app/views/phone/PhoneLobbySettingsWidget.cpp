/*
 * Extends the web settings panel with a social login button and a notifications row, both added
 * once the base has built its own part. The guest flag arrives through a binding, possibly before
 * the button exists, so it is stored and the words are refreshed from both sides. The
 * notifications switch starts from the service's state and the stored choice, and afterwards only
 * dispatches events.
 */
#include "app/views/phone/PhoneLobbySettingsWidget.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

#include "app/views/common/widgets/SettingsSwitcher.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/notifications/INotificationService.hpp"
#include "platform/services/notifications/NotificationsChoice.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

// The social login button's top, in design pixels from the panel's top; its words' middle, as parts of its size.
constexpr double FB_LOGIN_TOP = 16;
constexpr float FB_TEXT_X = 0.6f;
constexpr float FB_TEXT_Y = 0.45f;
constexpr int NOTIFICATIONS_ROW = 3;

}  // namespace

// The token names the view; without one the class name is used.
const ViewClass PhoneLobbySettingsWidget::CLASS{
    "app.views.phone::PhoneLobbySettingsWidget", &WebLobbySettingsWidget::CLASS, false,
    [](const ViewParams& token) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<PhoneLobbySettingsWidget>(token.value_or(std::string(CLASS.name())));
    }};

// The notifications service is optional and may be missing. The guest binding is declared last, so
// the flag and text it reaches through setGuestMode are initialized before it.
PhoneLobbySettingsWidget::PhoneLobbySettingsWidget(std::string viewToken)
    : WebLobbySettingsWidget(std::move(viewToken)),
      _notifications(this, "NotificationsService", InjectNeed::IfRegistered),
      _guestModeBinding(this, "ConfigManager", &AppConfigManager::guestMode, &PhoneLobbySettingsWidget::setGuestMode) {}

PhoneLobbySettingsWidget::~PhoneLobbySettingsWidget() = default;

void PhoneLobbySettingsWidget::postConstruct() {
    WebLobbySettingsWidget::postConstruct();
    // If the base built no panel, there is nothing to attach the extra parts to. initSwitchers
    // comes last, when the notifications switcher exists.
    if (!built()) return;
    createFbLogin();
    createSeparator(rowTop(NOTIFICATIONS_ROW));
    createNotificationsRow();
    initSwitchers();
}

void PhoneLobbySettingsWidget::createFbLogin() {
    const std::shared_ptr<Texture> up = _atlas->texture("settings-fb-login-up");
    // Without the picture there is no button, and updateFbLoginText then does nothing; the rest of
    // the panel is still built.
    if (!up) return;
    _fbLogin = std::make_shared<ZoneButton>(up, up);
    _fbLogin->setDownState(_atlas->texture("settings-fb-login-down"));
    _fbLogin->setName("FbLogin");
    _fbLogin->setPosition(std::trunc((_background->width() - _fbLogin->width()) / 2), px(FB_LOGIN_TOP));
    addChild(_fbLogin);
    updateFbLoginText();
}

void PhoneLobbySettingsWidget::setGuestMode(bool value) {
    _guestMode = value;
    updateFbLoginText();
}

// Called when the flag changes and when the button is built, so the words are right whichever
// comes first.
void PhoneLobbySettingsWidget::updateFbLoginText() {
    if (!_fbLogin || !_textsAtlas) return;
    std::shared_ptr<Texture> words = _textsAtlas->texture(_guestMode ? "login-with-fb-txt" : "logout-of-fb-txt");
    if (!_fbLoginText) {
        _fbLoginText = std::make_shared<Image>(std::move(words));
        _fbLogin->addElement(_fbLoginText);
    } else {
        _fbLoginText->setTexture(std::move(words));
        // The two captions may differ in size, so the image takes the new texture's size before
        // the pivot is worked out from it.
        _fbLoginText->readjustSize();
    }
    _fbLoginText->setPivot(std::trunc(_fbLoginText->width() / 2), std::trunc(_fbLoginText->height() / 2));
    // On a button of 301 by 90 the words are centred at 180, 40, cut from 180.6 and 40.5.
    _fbLoginText->setPosition(std::trunc(_fbLogin->width() * FB_TEXT_X), std::trunc(_fbLogin->height() * FB_TEXT_Y));
}

void PhoneLobbySettingsWidget::createNotificationsRow() {
    _notificationsSwitcher = createRow(NOTIFICATIONS_ROW, "notifications-icon", "notifications-txt", true);
    const bool serviceEnabled = _notifications && _notifications->enabled();
    const std::optional<nlohmann::json> stored = SharedObjectUtil::read(INotificationService::NOTIFICATIONS_ON_KEY);
    const bool chosen = NotificationsChoice::isOn(stored);
    // A player who chose notifications still sees the switch off while the service is disabled or
    // missing; the stored choice is only read here.
    const bool on = serviceEnabled && chosen;
    Logging::getLogger<PhoneLobbySettingsWidget>()->info("NOTIF ENABLED: {}, {}, {}", serviceEnabled,
                                                         stored ? stored->dump() : std::string("none"), on);
    // The state is set before listening, so showing it cannot be taken for the player's request.
    // Ending earlier registrations keeps a repeated call from leaving two handlers.
    _notificationsSwitcher->setIsPressed(on);
    _notificationsListener.endRegistrations();
    _notificationsSwitcher->listen(_notificationsListener, SettingsSwitcher::TRIGGERED,
                                   [this](const SwitcherTriggered& event) { onNotificationsSwitch(event); });
}

void PhoneLobbySettingsWidget::onNotificationsSwitch(const SwitcherTriggered& event) {
    _dispatcher->dispatch(event.isPressed ? PlatformEvent::TURN_NOTIFICATIONS_ON : PlatformEvent::TURN_NOTIFICATIONS_OFF);
}

void PhoneLobbySettingsWidget::preDestroy() {
    WebLobbySettingsWidget::preDestroy();
    // The handler captures this widget, so it is ended before the switcher is let go.
    _notificationsListener.endRegistrations();
    _notificationsSwitcher.reset();
    _fbLoginText.reset();
}

}  // namespace rez
