#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/wiring/ClassDescriptor.hpp"

namespace rez {

class Image;
class Scale3ZoneButton;
class ThreeSlice;

/// The panel that asks a player who cannot see their friends to do something about it: a guest to log in with the
/// social network, a logged-in player to let the game see their friends. Exactly one of its two buttons shows; a
/// press bubbles up as "triggered" to its mediator ("FaceBookPromptMediator"), which also decides whether the
/// panel shows at all. It is placed by its middle; the height it is given is not used.
class FacebookPermissionPromptWidget : public AbstractWidget {
public:
    static const ClassDescriptor CLASS;

    /// What the message center and the ask-coins popup write on it.
    static constexpr std::string_view FRIENDS_COINS_LABEL = "Send and Receive Free Coins from your friends!";
    static constexpr std::string_view LOGIN_LABEL = "Log in with Facebook";
    static constexpr std::string_view PERMISSION_LABEL = "Show your Friends!";
    // Design pixels.
    static constexpr double LABEL_SIZE = 20;
    static constexpr double LABEL_ABOVE_MIDDLE = 28;
    static constexpr double BUTTONS_BELOW_MIDDLE = 26;
    static constexpr int BUTTON_WIDTH = 281;
    static constexpr double BUTTON_LABEL_OFFSET = 38;
    /// The background's rounded ends, which keep their size as it stretches.
    static constexpr double BACKGROUND_CAP = 40;

    /// `viewToken` is the owner's; `width` is in design pixels.
    FacebookPermissionPromptWidget(std::string viewToken, int width, int height, std::string label);
    ~FacebookPermissionPromptWidget() override;

    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
    void postConstruct() override;
    void preDestroy() override;

    /// The login button for a guest (true), the permission button otherwise; both are made on the first call.
    void updateButtons(bool isLogin);

    int promptWidth() const { return _width; }
    const std::shared_ptr<ThreeSlice>& background() const { return _background; }
    const std::shared_ptr<Image>& labelImage() const { return _label; }
    const std::shared_ptr<Scale3ZoneButton>& loginButton() const { return _loginButton; }
    const std::shared_ptr<Scale3ZoneButton>& permissionButton() const { return _permissionButton; }

private:
    void createButtons();

    int _width;
    std::string _labelText;
    std::shared_ptr<ThreeSlice> _background;
    std::shared_ptr<Image> _label;
    std::shared_ptr<Scale3ZoneButton> _loginButton;
    std::shared_ptr<Scale3ZoneButton> _permissionButton;
};

}  // namespace rez
