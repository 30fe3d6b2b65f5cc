/*
 * Checks that the mobile popup provider answers each popup role with the expected popup class. The
 * provider is registered in a wiring container and read back through its abstract base, the way
 * its readers get it. A table then pairs each role's answer with the class expected for it, and
 * one loop compares the two and confirms the shared base class.
 */
#include "app/providers/popup/MobilePopupProvider.hpp"

#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/IBrowser.hpp"

#include <gtest/gtest.h>

#include "app/views/common/endgame/LiveDefeatSequence.hpp"
#include "app/views/common/endgame/LiveVictorySequence.hpp"
#include "app/views/common/endgame/RematchPopup.hpp"
#include "app/views/common/endgame/TournamentDefeatSequence.hpp"
#include "app/views/common/endgame/TournamentVictorySequence.hpp"
#include "app/views/common/endgame/TutorialVictorySequence.hpp"
#include "app/views/common/popups/AwaitingPurchasePopup.hpp"
#include "app/views/common/popups/CoinStorePopup.hpp"
#include "app/views/common/popups/EmptyPopup.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/LowCoinsStorePopup.hpp"
#include "app/views/common/popups/NoNetworkPopup.hpp"
#include "app/views/common/popups/PaymentFailPopup.hpp"
#include "app/views/common/popups/PaymentSuccessPopup.hpp"
#include "app/views/common/popups/QuitConfirmationPopup.hpp"
#include "app/views/common/popups/UpdateApplicationOfferPopup.hpp"
#include "app/views/common/popups/WelcomeBonusPopup.hpp"
#include "app/views/common/popups/collections/CollectionPopup.hpp"
#include "app/views/common/popups/collections/CollectionRewardPopup.hpp"
#include "app/views/common/popups/dailybonus/DailyBonusPopup.hpp"
#include "app/views/common/popups/freecoins/CollectWatchRewardPopup.hpp"
#include "app/views/common/popups/freecoins/FreeCoinsPopup.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/common/popups/game/NoMovesPopup.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"
#include "app/views/common/popups/game/SecondFTUECountdownPopup.hpp"
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"
#include "app/views/common/popups/messagecenter/AskCoinsPopup.hpp"
#include "app/views/common/popups/messagecenter/InviteFriendsPopup.hpp"
#include "app/views/common/popups/messagecenter/MessageCenterPopup.hpp"
#include "app/views/common/popups/rateus/RateUsPopup.hpp"
#include "app/views/common/popups/rateus/ThankYouContactUsPopup.hpp"
#include "app/views/common/popups/rateus/ThankYouRateNowPopup.hpp"
#include "app/views/common/popups/results/PracticeDefeatPopup.hpp"
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"
#include "app/views/common/popups/results/TournamentWinPopup.hpp"
#include "app/views/common/popups/results/TutorialEndGameAnimation.hpp"
#include "app/views/common/popups/social/DisconnectFromFBPopup.hpp"
#include "app/views/common/popups/socialoffer/BenefirsOfFacebookPopup.hpp"
#include "app/views/common/popups/tutorial/EndFirstRoundPopup.hpp"
#include "app/views/common/popups/tutorial/EndSecondRoundPopup.hpp"
#include "app/views/common/popups/tutorial/PlayFirstTimePopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/WiringContainer.hpp"

namespace rez::test {
namespace {

// Readers take the catalogue by its base type under its id, before any post-construct has run.
TEST(MobilePopupProviderTest, EachRoleGivesItsPopupClassFromTheStart) {
    // The dispatcher and the clock are declared before the container that is built with them.
    // Locals are destroyed in reverse order, so both outlive it.
    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    MobilePopupProvider provider;
    // The concrete object is registered under a plain string id. The lookup below must use exactly
    // the same id, since the text is all that ties the two calls together.
    container.add("PopupProvider", provider);
    // Asking for the base type checks that the registration can be read without naming the
    // concrete class. From here on the test sees only the abstract interface, so each call in the
    // table goes through it.
    const AbstractPopupProvider& popups = container.get<AbstractPopupProvider>("PopupProvider");

    // Each row holds two addresses: what the role returns and the class object it should be.
    // Taking the address of a result requires the accessors to return references to lasting
    // objects, not values. The expected class is written out because the role's name does not
    // always give it: tutorialGameResult answers with TutorialEndGameAnimation. Rows are
    // independent of each other, so their order has no effect on the result.
    const std::vector<std::pair<const PopupClass*, const PopupClass*>> roles{
        {&popups.genericPopup(), &GenericPopup::CLASS},
        {&popups.quitConfirmationPopup(), &QuitConfirmationPopup::CLASS},
        {&popups.noNetworkPopup(), &NoNetworkPopup::CLASS},
        {&popups.updateApplicationOfferPopup(), &UpdateApplicationOfferPopup::CLASS},
        {&popups.emptyPopup(), &EmptyPopup::CLASS},
        {&popups.practiceCountdownPopup(), &PracticeCountdownPopup::CLASS},
        {&popups.bettingLiveCountdownPopup(), &BettingLiveCountdownPopup::CLASS},
        {&popups.resignConfirmationPopup(), &ResignConfirmationPopup::CLASS},
        {&popups.noMovesPopup(), &NoMovesPopup::CLASS},
        {&popups.practiceVictoryPopup(), &PracticeVictoryPopup::CLASS},
        {&popups.practiceDefeatPopup(), &PracticeDefeatPopup::CLASS},
        {&popups.tutorialGameResult(), &TutorialEndGameAnimation::CLASS},
        {&popups.collectionPopup(), &CollectionPopup::CLASS},
        {&popups.collectionRewardPopup(), &CollectionRewardPopup::CLASS},
        {&popups.levelupPopup(), &LevelUpPopup::CLASS},
        {&popups.liveVictorySequence(), &LiveVictorySequence::CLASS},
        {&popups.liveDefeatSequence(), &LiveDefeatSequence::CLASS},
        {&popups.tutorialVictorySequence(), &TutorialVictorySequence::CLASS},
        {&popups.rematchPopup(), &RematchPopup::CLASS},
        {&popups.playFirstTimePopup(), &PlayFirstTimePopup::CLASS},
        {&popups.endFirstRoundPopup(), &EndFirstRoundPopup::CLASS},
        {&popups.endSecondRoundPopup(), &EndSecondRoundPopup::CLASS},
        {&popups.secondFTUECountdownPopup(), &SecondFTUECountdownPopup::CLASS},
        {&popups.coinStorePopup(), &CoinStorePopup::CLASS},
        {&popups.lowCoinsStorePopup(), &LowCoinsStorePopup::CLASS},
        {&popups.welcomeBonusPopup(), &WelcomeBonusPopup::CLASS},
        {&popups.awaitingPurchasePopup(), &AwaitingPurchasePopup::CLASS},
        {&popups.paymentSuccessPopup(), &PaymentSuccessPopup::CLASS},
        {&popups.paymentFailPopup(), &PaymentFailPopup::CLASS},
        {&popups.freeCoinsPopup(), &FreeCoinsPopup::CLASS},
        {&popups.collectWatchRewardPopup(), &CollectWatchRewardPopup::CLASS},
        {&popups.tournamentVictorySequence(), &TournamentVictorySequence::CLASS},
        {&popups.tournamentWinPopup(), &TournamentWinPopup::CLASS},
        {&popups.tournamentDefeatSequence(), &TournamentDefeatSequence::CLASS},
        {&popups.messageCenterPopup(), &MessageCenterPopup::CLASS},
        {&popups.askCoinsPopup(), &AskCoinsPopup::CLASS},
        {&popups.inviteFriendsPopup(), &InviteFriendsPopup::CLASS},
        {&popups.disconnectFromFBPopup(), &DisconnectFromFBPopup::CLASS},
        {&popups.dailyBonusPopup(), &DailyBonusPopup::CLASS},
        {&popups.rateUsPopup(), &RateUsPopup::CLASS},
        {&popups.thankYouRateNowPopup(), &ThankYouRateNowPopup::CLASS},
        {&popups.thankYouContactUsPopup(), &ThankYouContactUsPopup::CLASS},
        {&popups.benefirsOfFacebookPopup(), &BenefirsOfFacebookPopup::CLASS},
    };
    // Guards the table against a row being dropped by accident. Adding a role means adding its row
    // and raising this number together. The check is fatal, so a wrong count stops the test before
    // any row is compared.
    ASSERT_EQ(roles.size(), 43U);
    for (const auto& [given, expected] : roles) {
        // Compares identity, not names: a second class object with the same name would still fail.
        // The check is not fatal, so a single run reports each mismatched role, labelled with the
        // name of the class that was expected.
        EXPECT_EQ(given, expected) << expected->name();
        // Identity alone does not show that a class can be used as a popup. This walks from the
        // returned class to the common popup base, so a class declared with the wrong parent fails
        // here even when the row above it matches.
        EXPECT_TRUE(given->isA(AbstractPopup::CLASS)) << expected->name();
    }
}

}  // namespace
}  // namespace rez::test
