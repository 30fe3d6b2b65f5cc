/*
 * Translates a tutorial view descriptor into the popup class that shows it. gameCatalogue supplies
 * the game's fixed pairs, while popupOf searches the entries held by the instance. Descriptors
 * serve purely as identities: they are compared by address, and their contents are never looked
 * at.
 */
#include "app/providers/popup/TutorialPopups.hpp"

#include <algorithm>

#include "app/views/common/tutorial/BlockerTutorial.hpp"
#include "app/views/common/tutorial/CollectSixItemsToCompleteStarTutorial.hpp"
#include "app/views/common/tutorial/EarnXpPointsAndAwardsTutorial.hpp"
#include "app/views/common/tutorial/EarnedFirstItemTutorial.hpp"
#include "app/views/common/tutorial/GetAllGoldsSecondGameTutorial.hpp"
#include "app/views/common/tutorial/GetAllGoldsTutorial.hpp"
#include "app/views/common/tutorial/OnFakeBotCollectFirstGoldCard.hpp"
#include "app/views/common/tutorial/OneGoldToWinTutorial.hpp"
#include "app/views/common/tutorial/OneMoreGoldCardToGoTutorial.hpp"
#include "app/views/common/tutorial/OpponentWidgetTutorial.hpp"
#include "app/views/common/tutorial/PickCardTutorial.hpp"
#include "app/views/common/tutorial/PlayButtonTutorial.hpp"
#include "app/views/common/tutorial/RealeasedFirstGoldCardTutorial.hpp"
#include "app/views/common/tutorial/UndoAndJokerTutorial.hpp"
#include "app/views/common/tutorial/UseJokerInStreakTutorial.hpp"
#include "app/views/common/tutorial/UseStrekMeterTutorial.hpp"
#include "app/views/common/tutorial/YourOpponentPlayingSameGameTutorial.hpp"
#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

std::span<const TutorialPopupEntry> TutorialPopups::gameCatalogue() {
    namespace View = TutorialViewClass;
    // The array must be static: the returned span only refers to it, and a plain local array would
    // be gone once the function returned. Each call gives a view of the same rows.
    static const TutorialPopupEntry entries[] = {
        {&View::GET_ALL_GOLDS_TUTORIAL, &GetAllGoldsTutorial::CLASS},
        {&View::PICK_CARD_TUTORIAL, &PickCardTutorial::CLASS},
        {&View::BLOCKER_TUTORIAL, &BlockerTutorial::CLASS},
        {&View::UNDO_AND_JOKER_TUTORIAL, &UndoAndJokerTutorial::CLASS},
        {&View::EARNED_FIRST_ITEM_TUTORIAL, &EarnedFirstItemTutorial::CLASS},
        {&View::COLLECT_SIX_ITEMS_TO_COMPLETE_STAR_TUTORIAL, &CollectSixItemsToCompleteStarTutorial::CLASS},
        {&View::REALEASED_FIRST_GOLD_CARD_TUTORIAL, &RealeasedFirstGoldCardTutorial::CLASS},
        {&View::ONE_MORE_GOLD_CARD_TO_GO_TUTORIAL, &OneMoreGoldCardToGoTutorial::CLASS},
        {&View::GET_ALL_GOLDS_SECOND_GAME_TUTORIAL, &GetAllGoldsSecondGameTutorial::CLASS},
        {&View::ONE_GOLD_TO_WIN_TUTORIAL, &OneGoldToWinTutorial::CLASS},
        {&View::PLAY_BUTTON_TUTORIAL, &PlayButtonTutorial::CLASS},
        {&View::OPPONENT_WIDGET_TUTORIAL, &OpponentWidgetTutorial::CLASS},
        {&View::ON_FAKE_BOT_COLLECT_FIRST_GOLD_CARD, &OnFakeBotCollectFirstGoldCard::CLASS},
        {&View::YOUR_OPPONENT_PLAYING_SAME_GAME_TUTORIAL, &YourOpponentPlayingSameGameTutorial::CLASS},
        {&View::USE_STREK_METER_TUTORIAL, &UseStrekMeterTutorial::CLASS},
        {&View::EARN_XP_POINTS_AND_AWARDS_TUTORIAL, &EarnXpPointsAndAwardsTutorial::CLASS},
        {&View::USE_JOKER_IN_STREAK_TUTORIAL, &UseJokerInStreakTutorial::CLASS},
    };
    return entries;
}

// Passing &View::BLOCKER_TUTORIAL with the game's entries gives &BlockerTutorial::CLASS. A copy of
// that descriptor has another address and gives null, so callers must pass the original object and
// be ready for a null result.
const PopupClass* TutorialPopups::popupOf(const ClassDescriptor* view) const {
    // Answers null early, so that a missing view can never match an entry whose own view pointer
    // is null.
    if (view == nullptr) return nullptr;
    // A linear search, which is cheap for a table of this size; if a view were listed twice, the
    // first entry would win.
    const auto found =
        std::find_if(_entries.begin(), _entries.end(), [view](const TutorialPopupEntry& entry) { return entry.view == view; });
    return found != _entries.end() ? found->popup : nullptr;
}

}  // namespace rez
