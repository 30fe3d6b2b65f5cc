/*
 * Fixes the headline's size at 20 design pixels and leaves the look to its base class.
 */
#include "app/views/common/popups/welcomebonus/YouGotNCoinsTitle.hpp"

namespace rez {

YouGotNCoinsTitle::YouGotNCoinsTitle(std::string viewToken, IAssetsManager* assets, std::string text, double sf)
    : WelcomeBonusText(std::move(viewToken), assets, std::move(text), SIZE, sf) {}

}  // namespace rez
