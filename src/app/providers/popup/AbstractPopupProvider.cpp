/*
 * Fills the popup catalogue by storing, for each role, the address of one popup class's static
 * CLASS object. The work happens once, in the constructor; after that the header's getters only
 * dereference the stored pointers, without a null check. No popup is created here: a caller
 * receives a reference to a class descriptor and not a popup instance. The concrete popup headers
 * are included only in this source file, so code that asks for a role through the provider's
 * header does not depend on them.
 */
#include "app/providers/popup/AbstractPopupProvider.hpp"

#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/IBrowser.hpp"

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

namespace rez {

// Each pointer declared in the header must be set in this list. The fields have no default
// initializers, so a forgotten one would hold an indeterminate value and its getter would
// dereference it. A new role therefore needs a field, a getter, an include and an entry here.
// Members are initialized in the order of their declaration, whatever the order of this list;
// keeping both the same avoids reorder warnings. Role and class names can differ:
// tutorialGameResult() yields TutorialEndGameAnimation::CLASS. Only addresses are taken, so it
// does not matter whether the static objects have been initialized yet.
AbstractPopupProvider::AbstractPopupProvider()
    : _genericPopup(&GenericPopup::CLASS),
      _quitConfirmationPopup(&QuitConfirmationPopup::CLASS),
      _noNetworkPopup(&NoNetworkPopup::CLASS),
      _updateApplicationOfferPopup(&UpdateApplicationOfferPopup::CLASS),
      _emptyPopup(&EmptyPopup::CLASS),
      _practiceCountdownPopup(&PracticeCountdownPopup::CLASS),
      _bettingLiveCountdownPopup(&BettingLiveCountdownPopup::CLASS),
      _resignConfirmationPopup(&ResignConfirmationPopup::CLASS),
      _noMovesPopup(&NoMovesPopup::CLASS),
      _practiceVictoryPopup(&PracticeVictoryPopup::CLASS),
      _practiceDefeatPopup(&PracticeDefeatPopup::CLASS),
      _tutorialGameResult(&TutorialEndGameAnimation::CLASS),
      _collectionPopup(&CollectionPopup::CLASS),
      _collectionRewardPopup(&CollectionRewardPopup::CLASS),
      _levelupPopup(&LevelUpPopup::CLASS),
      _liveVictorySequence(&LiveVictorySequence::CLASS),
      _liveDefeatSequence(&LiveDefeatSequence::CLASS),
      _tutorialVictorySequence(&TutorialVictorySequence::CLASS),
      _rematchPopup(&RematchPopup::CLASS),
      _playFirstTimePopup(&PlayFirstTimePopup::CLASS),
      _endFirstRoundPopup(&EndFirstRoundPopup::CLASS),
      _endSecondRoundPopup(&EndSecondRoundPopup::CLASS),
      _secondFTUECountdownPopup(&SecondFTUECountdownPopup::CLASS),
      _coinStorePopup(&CoinStorePopup::CLASS),
      _lowCoinsStorePopup(&LowCoinsStorePopup::CLASS),
      _welcomeBonusPopup(&WelcomeBonusPopup::CLASS),
      _awaitingPurchasePopup(&AwaitingPurchasePopup::CLASS),
      _paymentSuccessPopup(&PaymentSuccessPopup::CLASS),
      _paymentFailPopup(&PaymentFailPopup::CLASS),
      _freeCoinsPopup(&FreeCoinsPopup::CLASS),
      _collectWatchRewardPopup(&CollectWatchRewardPopup::CLASS),
      _tournamentVictorySequence(&TournamentVictorySequence::CLASS),
      _tournamentWinPopup(&TournamentWinPopup::CLASS),
      _tournamentDefeatSequence(&TournamentDefeatSequence::CLASS),
      _messageCenterPopup(&MessageCenterPopup::CLASS),
      _askCoinsPopup(&AskCoinsPopup::CLASS),
      _inviteFriendsPopup(&InviteFriendsPopup::CLASS),
      _disconnectFromFBPopup(&DisconnectFromFBPopup::CLASS),
      _dailyBonusPopup(&DailyBonusPopup::CLASS),
      _rateUsPopup(&RateUsPopup::CLASS),
      _thankYouRateNowPopup(&ThankYouRateNowPopup::CLASS),
      _thankYouContactUsPopup(&ThankYouContactUsPopup::CLASS),
      _benefirsOfFacebookPopup(&BenefirsOfFacebookPopup::CLASS) {}

// Nothing is deleted here, because the pointers refer to static class objects that the provider
// does not own. A reference obtained from a getter therefore stays valid after the provider is
// gone.
AbstractPopupProvider::~AbstractPopupProvider() = default;

}  // namespace rez
