#include "app/providers/popup/MobilePopupProvider.hpp"

#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/IBrowser.hpp"

#include <gtest/gtest.h>

#include "app/views/common/popups/EmptyPopup.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/NoNetworkPopup.hpp"
#include "app/views/common/popups/QuitConfirmationPopup.hpp"
#include "app/views/common/popups/UpdateApplicationOfferPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/WiringContainer.hpp"

namespace rez::test {
namespace {

// Readers take the catalogue by its base type under its id, before any post-construct has run.
TEST(MobilePopupProviderTest, EachRoleGivesItsPopupClassFromTheStart) {
    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    MobilePopupProvider provider;
    container.add("PopupProvider", provider);
    const AbstractPopupProvider& popups = container.get<AbstractPopupProvider>("PopupProvider");

    const std::vector<std::pair<const PopupClass*, const PopupClass*>> roles{
        {&popups.genericPopup(), &GenericPopup::CLASS},
        {&popups.quitConfirmationPopup(), &QuitConfirmationPopup::CLASS},
        {&popups.noNetworkPopup(), &NoNetworkPopup::CLASS},
        {&popups.updateApplicationOfferPopup(), &UpdateApplicationOfferPopup::CLASS},
        {&popups.emptyPopup(), &EmptyPopup::CLASS},
    };
    for (const auto& [given, expected] : roles) {
        EXPECT_EQ(given, expected) << expected->name();
        EXPECT_TRUE(given->isA(AbstractPopup::CLASS)) << expected->name();
    }
}

}  // namespace
}  // namespace rez::test
