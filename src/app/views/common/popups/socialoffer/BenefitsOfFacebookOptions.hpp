#pragma once

#include <string>

#include "platform/ui/IPopup.hpp"

namespace rez {

/// What the social-login offer says, as the back end last told it: the title, the benefit lines (split at "||",
/// the last with "{}" for the bonus), the login button's caption and the coins a login earns.
struct BenefitsOfFacebookOptions : PopupOptions {
    std::string popup_title;
    std::string button_text;
    std::string popup_content;
    int bonus = 0;

    nlohmann::json toJson() const override;
};

}  // namespace rez
