#pragma once

#include "app/views/common/popups/welcomebonus/WelcomeBonusText.hpp"

namespace rez {

/// The line beside the doubling button, "Double the bonus for $N".
class DoubleBonusForN : public WelcomeBonusText {
public:
    static constexpr double SIZE = 13;

    /// Made through `UpdatableTextField::make`; `sf` is the scale factor.
    DoubleBonusForN(std::string viewToken, IAssetsManager* assets, std::string text, double sf);
};

}  // namespace rez
