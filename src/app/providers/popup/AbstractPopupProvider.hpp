#pragma once

#include "engine/wiring/Wireable.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

/// The popup catalogue: the class that plays each popup role, so that the game queues popups by role and never
/// names their classes. It is filled when made and never changes. Registered as "PopupProvider"; readers inject
/// it by this type.
class AbstractPopupProvider : public Wireable {
public:
    AbstractPopupProvider();
    ~AbstractPopupProvider() override;

    /// A message with a title, a text and an optional delay after which it closes itself.
    const PopupClass& genericPopup() const { return *_genericPopup; }
    /// The confirmation of leaving the game.
    const PopupClass& quitConfirmationPopup() const { return *_quitConfirmationPopup; }
    /// The offer of a practice game while the servers cannot be reached.
    const PopupClass& noNetworkPopup() const { return *_noNetworkPopup; }
    /// The forced update offer.
    const PopupClass& updateApplicationOfferPopup() const { return *_updateApplicationOfferPopup; }
    /// The invisible place holder in a popup queue.
    const PopupClass& emptyPopup() const { return *_emptyPopup; }
    /// The countdown before a practice match.
    const PopupClass& practiceCountdownPopup() const { return *_practiceCountdownPopup; }
    /// The search, versus and countdown of a live match.
    const PopupClass& bettingLiveCountdownPopup() const { return *_bettingLiveCountdownPopup; }
    /// The question before the player gives a match up.
    const PopupClass& resignConfirmationPopup() const { return *_resignConfirmationPopup; }
    /// The offer of more cards when no move is left.
    const PopupClass& noMovesPopup() const { return *_noMovesPopup; }
    /// The results of a practice match.
    const PopupClass& practiceVictoryPopup() const { return *_practiceVictoryPopup; }
    const PopupClass& practiceDefeatPopup() const { return *_practiceDefeatPopup; }
    /// The end of a tutorial game.
    const PopupClass& tutorialGameResult() const { return *_tutorialGameResult; }
    /// The collection album, from the lobby or after a match in which an item was won.
    const PopupClass& collectionPopup() const { return *_collectionPopup; }
    /// What the won item gives, credited to the top bar.
    const PopupClass& collectionRewardPopup() const { return *_collectionRewardPopup; }
    /// The celebration of a new level with its rewards.
    const PopupClass& levelupPopup() const { return *_levelupPopup; }
    /// The animated results of a live match and of the won second tutorial game.
    const PopupClass& liveVictorySequence() const { return *_liveVictorySequence; }
    const PopupClass& liveDefeatSequence() const { return *_liveDefeatSequence; }
    const PopupClass& tutorialVictorySequence() const { return *_tutorialVictorySequence; }
    /// The rematch screen of a live match, after the popups that made its result scene give way.
    const PopupClass& rematchPopup() const { return *_rematchPopup; }
    /// The offer of the first tutorial game, the dialogs after each won tutorial game, and the second tutorial
    /// game's countdown against its made-up opponent.
    const PopupClass& playFirstTimePopup() const { return *_playFirstTimePopup; }
    const PopupClass& endFirstRoundPopup() const { return *_endFirstRoundPopup; }
    const PopupClass& endSecondRoundPopup() const { return *_endSecondRoundPopup; }
    const PopupClass& secondFTUECountdownPopup() const { return *_secondFTUECountdownPopup; }
    /// The coin store, the low-coins offer and the welcome-bonus offer.
    const PopupClass& coinStorePopup() const { return *_coinStorePopup; }
    const PopupClass& lowCoinsStorePopup() const { return *_lowCoinsStorePopup; }
    const PopupClass& welcomeBonusPopup() const { return *_welcomeBonusPopup; }
    /// "Purchase request" while a purchase runs, then its success or its failure.
    const PopupClass& awaitingPurchasePopup() const { return *_awaitingPurchasePopup; }
    const PopupClass& paymentSuccessPopup() const { return *_paymentSuccessPopup; }
    const PopupClass& paymentFailPopup() const { return *_paymentFailPopup; }
    /// The timed bonus, the social offer and the rewarded video side by side.
    const PopupClass& freeCoinsPopup() const { return *_freeCoinsPopup; }
    /// The reward of a watched video.
    const PopupClass& collectWatchRewardPopup() const { return *_collectWatchRewardPopup; }
    /// The results of a tournament match: the won final, the notice of a won earlier round, and a loss.
    const PopupClass& tournamentVictorySequence() const { return *_tournamentVictorySequence; }
    const PopupClass& tournamentWinPopup() const { return *_tournamentWinPopup; }
    const PopupClass& tournamentDefeatSequence() const { return *_tournamentDefeatSequence; }
    /// The message center, the ask-coins and the invite popups.
    const PopupClass& messageCenterPopup() const { return *_messageCenterPopup; }
    const PopupClass& askCoinsPopup() const { return *_askCoinsPopup; }
    const PopupClass& inviteFriendsPopup() const { return *_inviteFriendsPopup; }
    /// The confirmation of a logout from the social network, from the lobby's settings.
    const PopupClass& disconnectFromFBPopup() const { return *_disconnectFromFBPopup; }
    /// The daily bonus with its collect button.
    const PopupClass& dailyBonusPopup() const { return *_dailyBonusPopup; }
    /// The five-star rating request, and the thanks for a good and for a poor rating.
    const PopupClass& rateUsPopup() const { return *_rateUsPopup; }
    const PopupClass& thankYouRateNowPopup() const { return *_thankYouRateNowPopup; }
    const PopupClass& thankYouContactUsPopup() const { return *_thankYouContactUsPopup; }
    /// The offer to a guest of what a social login brings.
    const PopupClass& benefirsOfFacebookPopup() const { return *_benefirsOfFacebookPopup; }

private:
    const PopupClass* _genericPopup;
    const PopupClass* _quitConfirmationPopup;
    const PopupClass* _noNetworkPopup;
    const PopupClass* _updateApplicationOfferPopup;
    const PopupClass* _emptyPopup;
    const PopupClass* _practiceCountdownPopup;
    const PopupClass* _bettingLiveCountdownPopup;
    const PopupClass* _resignConfirmationPopup;
    const PopupClass* _noMovesPopup;
    const PopupClass* _practiceVictoryPopup;
    const PopupClass* _practiceDefeatPopup;
    const PopupClass* _tutorialGameResult;
    const PopupClass* _collectionPopup;
    const PopupClass* _collectionRewardPopup;
    const PopupClass* _levelupPopup;
    const PopupClass* _liveVictorySequence;
    const PopupClass* _liveDefeatSequence;
    const PopupClass* _tutorialVictorySequence;
    const PopupClass* _rematchPopup;
    const PopupClass* _playFirstTimePopup;
    const PopupClass* _endFirstRoundPopup;
    const PopupClass* _endSecondRoundPopup;
    const PopupClass* _secondFTUECountdownPopup;
    const PopupClass* _coinStorePopup;
    const PopupClass* _lowCoinsStorePopup;
    const PopupClass* _welcomeBonusPopup;
    const PopupClass* _awaitingPurchasePopup;
    const PopupClass* _paymentSuccessPopup;
    const PopupClass* _paymentFailPopup;
    const PopupClass* _freeCoinsPopup;
    const PopupClass* _collectWatchRewardPopup;
    const PopupClass* _tournamentVictorySequence;
    const PopupClass* _tournamentWinPopup;
    const PopupClass* _tournamentDefeatSequence;
    const PopupClass* _messageCenterPopup;
    const PopupClass* _askCoinsPopup;
    const PopupClass* _inviteFriendsPopup;
    const PopupClass* _disconnectFromFBPopup;
    const PopupClass* _dailyBonusPopup;
    const PopupClass* _rateUsPopup;
    const PopupClass* _thankYouRateNowPopup;
    const PopupClass* _thankYouContactUsPopup;
    const PopupClass* _benefirsOfFacebookPopup;
};

}  // namespace rez
