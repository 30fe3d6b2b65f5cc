#pragma once

#include "engine/wiring/ClassDescriptor.hpp"

namespace rez {

/// The classes of the popups that show tutorial steps, named here so that the step catalogue can refer
/// to them without their headers. Each view class takes its descriptor from this list.
namespace TutorialViewClass {
inline constexpr ClassDescriptor PICK_CARD_TUTORIAL{"PickCardTutorial"};
inline constexpr ClassDescriptor GET_ALL_GOLDS_TUTORIAL{"GetAllGoldsTutorial"};
inline constexpr ClassDescriptor GET_ALL_GOLDS_SECOND_GAME_TUTORIAL{"GetAllGoldsSecondGameTutorial"};
inline constexpr ClassDescriptor ONE_GOLD_TO_WIN_TUTORIAL{"OneGoldToWinTutorial"};
/// The one step view with a mediator of its own.
inline constexpr ClassDescriptor PLAY_BUTTON_TUTORIAL{"PlayButtonTutorial", nullptr, true};
/// Shared by the three hints about locked and match-twice cards.
inline constexpr ClassDescriptor BLOCKER_TUTORIAL{"BlockerTutorial"};
inline constexpr ClassDescriptor UNDO_AND_JOKER_TUTORIAL{"UndoAndJokerTutorial"};
inline constexpr ClassDescriptor EARNED_FIRST_ITEM_TUTORIAL{"EarnedFirstItemTutorial"};
inline constexpr ClassDescriptor COLLECT_SIX_ITEMS_TO_COMPLETE_STAR_TUTORIAL{"CollectSixItemsToCompleteStarTutorial"};
inline constexpr ClassDescriptor REALEASED_FIRST_GOLD_CARD_TUTORIAL{"RealeasedFirstGoldCardTutorial"};
inline constexpr ClassDescriptor ONE_MORE_GOLD_CARD_TO_GO_TUTORIAL{"OneMoreGoldCardToGoTutorial"};
inline constexpr ClassDescriptor OPPONENT_WIDGET_TUTORIAL{"OpponentWidgetTutorial"};
inline constexpr ClassDescriptor ON_FAKE_BOT_COLLECT_FIRST_GOLD_CARD{"OnFakeBotCollectFirstGoldCard"};
inline constexpr ClassDescriptor YOUR_OPPONENT_PLAYING_SAME_GAME_TUTORIAL{"YourOpponentPlayingSameGameTutorial"};
inline constexpr ClassDescriptor USE_STREK_METER_TUTORIAL{"UseStrekMeterTutorial"};
inline constexpr ClassDescriptor EARN_XP_POINTS_AND_AWARDS_TUTORIAL{"EarnXpPointsAndAwardsTutorial"};
inline constexpr ClassDescriptor USE_JOKER_IN_STREAK_TUTORIAL{"UseJokerInStreakTutorial"};
}  // namespace TutorialViewClass

}  // namespace rez
