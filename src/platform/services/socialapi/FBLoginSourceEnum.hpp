#pragma once

#include <string_view>

namespace rez {

/// Where a social login or logout was started; the tag travels with the login and logout events.
class FBLoginSourceEnum final {
public:
    FBLoginSourceEnum() = delete;

    static constexpr std::string_view LOGIN_SCREEN = "loginScreen";
    /// The logout dialog; start-up answers a logout with this tag with a guest login.
    static constexpr std::string_view FB_POPUP = "facebookPopup";
    /// The lobby's settings panel; a failed login started there raises nothing.
    static constexpr std::string_view SETTINGS_MENU = "settingsMenu";
    static constexpr std::string_view MESSAGE_CENTER = "messageCenter";
    static constexpr std::string_view BENEFITS_OF_FACEBOOK = "benefits_of_facebook";
    static constexpr std::string_view FREE_COINS = "free_coins";
    /// The friends lists, after a back-end login that follows offline play.
    static constexpr std::string_view AFTER_OFFLINE_MODE = "after_offline_mode";
};

}  // namespace rez
