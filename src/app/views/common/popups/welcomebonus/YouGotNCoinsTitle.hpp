#pragma once

#include "app/views/common/popups/welcomebonus/WelcomeBonusText.hpp"

namespace rez {

/// The welcome bonus's headline, "You got N Coins".
class YouGotNCoinsTitle : public WelcomeBonusText {
public:
    static constexpr double SIZE = 20;

    /// Made through `UpdatableTextField::make`; `sf` is the scale factor.
    YouGotNCoinsTitle(std::string viewToken, IAssetsManager* assets, std::string text, double sf);
};

}  // namespace rez
