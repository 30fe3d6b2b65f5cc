/*
 * Lays out an icon, a caption and a check box in a row and keeps the box's state in step with the
 * local settings and the posting permission. The start state comes from the stored choice if
 * posting is allowed, otherwise it is unticked. From then on the state changes by the player's
 * toggle or, if permission was missing at the build, by its arrival. Each of these paths ends in
 * storeState, which saves what the button itself shows.
 */
#include "app/views/common/widgets/FbShareBox.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/IPublishPermission.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr std::string_view SHARING_FEATURE = "sharing";
constexpr double CAPTION_SIZE = 14;
constexpr float TOGGLE_SCALE = 1.2f;

GradientTextLook captionLook(double sf) {
    GradientTextLook look;
    look.font = "primary";
    look.size = truncateToInt(CAPTION_SIZE * sf);
    look.colors = {0xFFFFFF, 0xC6F4F3};
    look.ratios = {0, 255};
    look.gradRotation = 90;
    look.bold = true;
    // Cut to whole pixels: at scale 1.5 the blur is 3 and the shadow's distance 1.
    const auto blur = static_cast<float>(truncateToInt(2 * sf));
    look.filters = {DropShadowFilter{static_cast<float>(truncateToInt(sf)), 90, 0x0A0202, 0.5f, blur, blur}};
    return look;
}

}  // namespace

FbShareBox::FbShareBox(std::string viewToken, std::string caption, std::string checkBoxType)
    : AbstractWidget(std::move(viewToken)),
      _caption(std::move(caption)),
      _checkBoxType(std::move(checkBoxType)),
      _configManager(this, "ConfigManager"),
      _guestMode(this, "ConfigManager", &AppConfigManager::guestMode),
      _connected(this, "NetworkManager", &IConnectivity::isConnected),
      _permissions(this, "PermissionsController") {}

FbShareBox::~FbShareBox() = default;

void FbShareBox::preDestroy() {
    // Handlers end first, so that none runs on a box already torn down.
    _eventMap.endRegistrations();
    AbstractWidget::preDestroy();
    _checkbox.reset();
    _fbIcon.reset();
    _txt.reset();
}

void FbShareBox::postConstruct() {
    AbstractWidget::postConstruct();
    const double sf = *_sf;
    _sharingFeature = _configManager->getFeature(SHARING_FEATURE);
    _atlas = _assetManager->getTextureAtlas("permanent-assets");
    // Without the atlas nothing is built: the check box stays null, checked() is false and
    // setChecked does nothing.
    if (!_atlas) return;

    _fbIcon = std::make_shared<Image>(_atlas->texture("share-facebook-icon"));
    _fbIcon->setPivot(_fbIcon->width() / 2, _fbIcon->height() / 2);
    // With the pivot in its middle, the icon spans from 0.5 to 1.5 of its width.
    _fbIcon->setX(_fbIcon->width());

    _txt = std::make_shared<Image>(_textureUtil->createGradientedText(_caption, captionLook(sf)));
    _txt->setPivot(_txt->width() / 2, _txt->height() / 2);
    // The caption starts 5 scaled pixels after the icon's right edge. With an icon 20 wide, a
    // caption 100 wide and scale 1, its middle is at 30 + 50 + 5 = 85 and its left edge at 35.
    _txt->setX(static_cast<float>(1.5 * _fbIcon->width() + 0.5 * _txt->width() + 5 * sf));

    const auto s = static_cast<float>(sf);
    _checkbox =
        std::make_shared<ToggleZoneButton>(_atlas->texture("share-checkbox-checked"), _atlas->texture("share-checkbox-unchecked"),
                                           _atlas->texture("close-button-zone"), Point{2 * s, -s});
    _checkbox->setDefaultOffCoords(Point{11.5f * s, 12 * s});
    _checkbox->setPivot(_checkbox->width() / 2, _checkbox->height() / 2);
    _checkbox->setScale(TOGGLE_SCALE);
    // A zone button's width is its picture's, unscaled.
    _checkbox->setPosition(static_cast<float>(_txt->x() + 0.5 * _txt->width() + 0.5 * _checkbox->width() + 2 * sf), -s);
    _checkbox->setName(std::string(FB_CHECKBOX));
    _checkbox->setIsPressed(true);

    _checkbox->listen(_eventMap, ButtonEvents::TOGGLE_TRIGGERED, [this](const ToggleTriggered& toggle) { onTriggered(toggle); });
    const bool granted = _permissions->publishGranted();
    // Posting allowed already, the box is the player's alone: a later permission read must not tick it again.
    if (!granted)
        _dispatcher->listen(_eventMap, PlatformEvent::PUBLISH_PERMISSION_GRANTED, [this] { onPublishPermissionGranted(); });

    addChild(_fbIcon);
    addChild(_txt);
    addChild(_checkbox);

    // Read once: a later change of login or connection does not show or hide the box.
    setVisible(_sharingFeature && _sharingFeature->enabled() && !*_guestMode && *_connected);

    bool first = false;
    if (granted) {
        const std::optional<nlohmann::json> stored = SharedObjectUtil::read(_checkBoxType);
        // With posting allowed, a box never stored starts ticked; a stored false, or a value that
        // is no boolean, starts it unticked.
        first = !stored || (stored->is_boolean() && stored->get<bool>());
    }
    // This also saves the state, so the first build with permission writes true under the key.
    setChecked(first);
}

bool FbShareBox::checked() const { return visible() && _checkbox && _checkbox->isPressed(); }

void FbShareBox::setChecked(bool value) {
    if (!_checkbox) return;
    _checkbox->setIsPressed(value);
    storeState();
}

// Uses the check box without a test, so callers must be sure that it exists.
void FbShareBox::storeState() { SharedObjectUtil::write(_checkBoxType, _checkbox->isPressed()); }

void FbShareBox::onTriggered(const ToggleTriggered& toggle) {
    if (toggle.isPressed && !_permissions->publishGranted()) {
        // Unticked before the request: should the grant arrive during that call, its tick would
        // otherwise be undone here.
        setChecked(false);
        _permissions->requestSharingPermission();
    }
    // Saves the button's state rather than the event's, so a tick taken back above is stored as
    // false.
    storeState();
}

void FbShareBox::onPublishPermissionGranted() {
    // The grant is acted on once; a repeated one must not tick a box the player has since
    // unticked.
    _dispatcher->unlistenAll(_eventMap);
    setChecked(true);
}

}  // namespace rez
