#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class AppConfigManager;
class ConfigFeature;
class IPublishPermission;
class Image;
class TextureAtlas;
class ToggleZoneButton;
struct ToggleTriggered;

/// The check box under a win or a level-up that posts it to the social network when the player moves on.
///
/// It keeps the player's choice in the local settings under its key, one key for each box. It can be ticked only
/// while the player lets the game post: ticking it without that permission asks for it instead, and when the
/// permission missing at the build comes, the box ticks itself. It shows only when sharing is on in the
/// configuration, the player is no guest and the device is online, as found at the build; hidden, it reads
/// unticked, so that nothing is posted unseen.
class FbShareBox : public AbstractWidget {
public:
    static constexpr std::string_view FB_CHECKBOX = "facebook share checkbox";
    static constexpr std::string_view VICTORY_SHARING = "victorySharing";
    static constexpr std::string_view LEVEL_UP_SHARING = "levelUpSharing";

    /// `checkBoxType` is the key of the choice in the local settings.
    FbShareBox(std::string viewToken, std::string caption, std::string checkBoxType);
    ~FbShareBox() override;

    void preDestroy() override;
    void postConstruct() override;

    /// Ticked and shown.
    bool checked() const;

private:
    void setChecked(bool value);
    void storeState();
    void onTriggered(const ToggleTriggered& toggle);
    void onPublishPermissionGranted();

    std::shared_ptr<TextureAtlas> _atlas;
    std::shared_ptr<Image> _fbIcon;
    std::shared_ptr<Image> _txt;
    std::shared_ptr<ToggleZoneButton> _checkbox;
    std::string _caption;
    std::string _checkBoxType;
    std::shared_ptr<const ConfigFeature> _sharingFeature;
    Owner _eventMap;

    Inject<AppConfigManager> _configManager;
    Bound<bool> _guestMode;
    Bound<bool> _connected;
    Inject<IPublishPermission> _permissions;
};

}  // namespace rez
