/*
 * Runs three dialogs through the popup queue, five times each, and compares the listeners, tweens
 * and stage children left afterwards with counts taken before the first one was shown. A dialog's
 * own textures are looked up under its class name: they must exist while it is up and be gone once
 * it has closed.
 */
#include "app/views/common/popups/DialogPanel.hpp"

#include "app/views/common/popups/DialogRig.hpp"
#include "app/views/common/popups/NoNetworkPopup.hpp"
#include "app/views/common/popups/QuitConfirmationPopup.hpp"
#include "app/views/common/popups/UpdateApplicationOfferPopup.hpp"

namespace rez::test {
namespace {

using DialogPanelTest = DialogRig;

// Each dialog, shown and taken away by the queue again and again, leaves no picture, listener or tween behind.
TEST_F(DialogPanelTest, DialogsShownManyTimesLeaveNothingBehind) {
    auto offer = std::make_shared<UpdateApplicationOfferPopupOptions>();
    offer->title = "New Version Available";
    offer->url = "https://store.example.test/apps/rezavovov";
    const std::vector<std::pair<const PopupClass*, SharedPopupOptions>> dialogs{{&NoNetworkPopup::CLASS, nullptr},
                                                                                {&QuitConfirmationPopup::CLASS, nullptr},
                                                                                {&UpdateApplicationOfferPopup::CLASS, offer}};
    // Taken once, ahead of all dialogs, so even a single leftover fails its own round and every
    // later one.
    const std::size_t listeners = events.listenerCount();
    const std::size_t tweens = frames.size();
    const std::size_t onStage = stage->numChildren();
    for (const auto& [dialog, options] : dialogs) {
        const std::string token(dialog->name());
        for (int round = 0; round < 5; ++round) {
            popups.add(dialog, {}, std::nullopt, std::nullopt, 0, true, options);
            ASSERT_NE(popups.popup(), nullptr) << token;
            EXPECT_FALSE(assets.dynamicAssets[token].empty()) << token;
            popups.removePopup();
            // Closing is given half a second to finish; counting straight after the removal could
            // still find its tweens running.
            advance(0.5);
            EXPECT_TRUE(assets.dynamicAssets[token].empty()) << token << " round " << round;
            EXPECT_EQ(events.listenerCount(), listeners) << token << " round " << round;
            EXPECT_EQ(frames.size(), tweens) << token << " round " << round;
            EXPECT_EQ(stage->numChildren(), onStage) << token << " round " << round;
        }
    }
}

}  // namespace
}  // namespace rez::test
