#pragma once

#include <string>

#include "platform/ui/IPopup.hpp"

namespace rez {

/// What the reward popup of a watched video says and pays, from the back end's video offer.
struct CollectWatchRewardOptions : PopupOptions {
    std::string title;
    /// The text; its first "{}" stands for the bonus.
    std::string desc;
    std::string buttonText;
    int bonus = 0;
    /// The server picture id of the reward's picture.
    std::string image;

    nlohmann::json toJson() const override;
};

}  // namespace rez
