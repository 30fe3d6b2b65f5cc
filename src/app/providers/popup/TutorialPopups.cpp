#include "app/providers/popup/TutorialPopups.hpp"

#include <algorithm>

#include "app/views/common/tutorial/EarnXpPointsAndAwardsTutorial.hpp"
#include "app/views/common/tutorial/OnFakeBotCollectFirstGoldCard.hpp"
#include "app/views/common/tutorial/OpponentWidgetTutorial.hpp"
#include "app/views/common/tutorial/UseJokerInStreakTutorial.hpp"
#include "app/views/common/tutorial/UseStrekMeterTutorial.hpp"
#include "app/views/common/tutorial/YourOpponentPlayingSameGameTutorial.hpp"
#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

std::span<const TutorialPopupEntry> TutorialPopups::gameCatalogue() {
    namespace View = TutorialViewClass;
    static const TutorialPopupEntry entries[] = {
        {&View::OPPONENT_WIDGET_TUTORIAL, &OpponentWidgetTutorial::CLASS},
        {&View::ON_FAKE_BOT_COLLECT_FIRST_GOLD_CARD, &OnFakeBotCollectFirstGoldCard::CLASS},
        {&View::YOUR_OPPONENT_PLAYING_SAME_GAME_TUTORIAL, &YourOpponentPlayingSameGameTutorial::CLASS},
        {&View::USE_STREK_METER_TUTORIAL, &UseStrekMeterTutorial::CLASS},
        {&View::EARN_XP_POINTS_AND_AWARDS_TUTORIAL, &EarnXpPointsAndAwardsTutorial::CLASS},
        {&View::USE_JOKER_IN_STREAK_TUTORIAL, &UseJokerInStreakTutorial::CLASS},
    };
    return entries;
}

const PopupClass* TutorialPopups::popupOf(const ClassDescriptor* view) const {
    if (view == nullptr) return nullptr;
    const auto found =
        std::find_if(_entries.begin(), _entries.end(), [view](const TutorialPopupEntry& entry) { return entry.view == view; });
    return found != _entries.end() ? found->popup : nullptr;
}

}  // namespace rez
