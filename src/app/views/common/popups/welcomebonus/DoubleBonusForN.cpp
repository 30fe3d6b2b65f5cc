/*
 * Fixes this line's size at 13 design pixels and leaves the look to its base class.
 */
#include "app/views/common/popups/welcomebonus/DoubleBonusForN.hpp"

namespace rez {

DoubleBonusForN::DoubleBonusForN(std::string viewToken, IAssetsManager* assets, std::string text, double sf)
    : WelcomeBonusText(std::move(viewToken), assets, std::move(text), SIZE, sf) {}

}  // namespace rez
