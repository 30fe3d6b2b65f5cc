/*
 * Builds a fixed table of tutorial steps as static constants and answers lookups over it. Each
 * step ties a string key to a popup class, a trigger event, a tracking entry and a sorting id,
 * where -1 means outside the usual order. Lookups walk CONSTANTS and hand out pointers to the
 * static steps, so nothing is allocated per step and callers never own one. The sorting id also
 * decides which tutorial game a step counts towards, through the TUTORIAL_BOUNDS ranges.
 */
#include "platform/enums/TutorialsEnum.hpp"

#include <algorithm>

#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/TutorialViewClass.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/utils/common/Assert.hpp"

namespace rez {

namespace {

namespace View = TutorialViewClass;
using Tracking = AppTrackingEventsEnum;

// Triggers that nothing raises: the two steps behind them are only ever shown chained after the step
// before, and the end marker must never be shown.
constexpr Event<> TMP_EVENT_1{"tmp_event1"};
constexpr Event<> TMP_EVENT_2{"tmp_event2"};
constexpr Event<> NO_EVENT_FOR_EMPTY_STEP{"nonexistent_event_for_empty_tutorial_step"};

// The upper bounds of the sorting ids of the three tutorials.
constexpr int TUTORIAL_BOUNDS[] = {2, 8, 9};

}  // namespace

// clang-format off
constinit const TutorialsEnum TutorialsEnum::PICK_CARD_TUTORIAL{"PICK_CARD_TUTORIAL", "pickCard", &View::PICK_CARD_TUTORIAL, AppEvent::FINISH_COUNTDOWN, &Tracking::PICK_CARD_BI_EVENT, 1};
// Sorting id 0 makes this the first usual step, although it is declared second: declaration order
// and sorting order are independent.
constinit const TutorialsEnum TutorialsEnum::GET_ALL_GOLDS_FIRST_GAME_TUTORIAL{"GET_ALL_GOLDS_FIRST_GAME_TUTORIAL", "getAllGoldsFirstGame", &View::GET_ALL_GOLDS_TUTORIAL, AppEvent::FINISH_COUNTDOWN, &Tracking::GET_ALL_GOLDS_FIRST_GAME_BI_EVENT, 0};
// The view names do not line up with the step names: this step uses the second-game view, while
// the first-game step above uses View::GET_ALL_GOLDS_TUTORIAL.
constinit const TutorialsEnum TutorialsEnum::GET_ALL_GOLDS_TUTORIAL{"GET_ALL_GOLDS_TUTORIAL", "getAllGolds", &View::GET_ALL_GOLDS_SECOND_GAME_TUTORIAL, AppEvent::BETTING_COUNTDOWN_CLOSED, &Tracking::GET_ALL_GOLDS_BI_EVENT, -1};
constinit const TutorialsEnum TutorialsEnum::ONE_GOLD_TO_WIN_TUTORIAL{"ONE_GOLD_TO_WIN_TUTORIAL", "oneGoldToWin", &View::ONE_GOLD_TO_WIN_TUTORIAL, TutorialEvent::SHOW_ONE_GOLD_TO_WIN_TUTORIAL, &Tracking::ONE_GOLD_TO_WIN_BI_EVENT, -1};
// The highest sorting id. USUAL_STEPS and the last entry of TUTORIAL_BOUNDS are both one past it,
// so a usual step added after this one means raising both.
constinit const TutorialsEnum TutorialsEnum::PLAY_BUTTON_TUTORIAL{"PLAY_BUTTON_TUTORIAL", "playButton", &View::PLAY_BUTTON_TUTORIAL, TutorialEvent::SHOW_PLAY_BUTTON_TUTORIAL, &Tracking::PLAY_BUTTON_BI_EVENT, 8};
// This step and the next two share one view class, so the view alone cannot tell which of them is
// showing.
constinit const TutorialsEnum TutorialsEnum::MATCH_TWICE_TUTORIAL{"MATCH_TWICE_TUTORIAL", "matchTwice", &View::BLOCKER_TUTORIAL, TutorialEvent::SHOW_MATCH_TWICE_TUTORIAL, &Tracking::MATCH_TWICE_BI_EVENT, -1};
constinit const TutorialsEnum TutorialsEnum::UNLOCK_TUTORIAL{"UNLOCK_TUTORIAL", "unlock", &View::BLOCKER_TUTORIAL, TutorialEvent::SHOW_UNLOCK_TUTORIAL, &Tracking::UNLOCK_BI_EVENT, -1};
constinit const TutorialsEnum TutorialsEnum::COLLECT_TUTORIAL{"COLLECT_TUTORIAL", "collect", &View::BLOCKER_TUTORIAL, TutorialEvent::SHOW_COLLECT_TUTORIAL, &Tracking::COLLECT_BI_EVENT, -1};
constinit const TutorialsEnum TutorialsEnum::UNDO_TUTORIAL{"UNDO_TUTORIAL", "undo", &View::UNDO_AND_JOKER_TUTORIAL, AppEvent::MOVE_IS_MISSED, &Tracking::UNDO_BI_EVENT, -1};
// Has no view and no tracking entry but does carry a trigger, so itemsListWithEvents still
// includes it.
constinit const TutorialsEnum TutorialsEnum::EMPTY_STEP{"EMPTY_STEP", "emptyStep", nullptr, NO_EVENT_FOR_EMPTY_STEP, nullptr, -1};
constinit const TutorialsEnum TutorialsEnum::EARNED_YOUR_FIRST_ITEM_TUTORIAL{"EARNED_YOUR_FIRST_ITEM_TUTORIAL", "earnedYourFirstItem", &View::EARNED_FIRST_ITEM_TUTORIAL, TutorialEvent::SHOW_EARNED_YOUR_FIRST_ITEM_TUTORIAL, &Tracking::EARNED_YOUR_FIRST_ITEM_BI_EVENT, -1};
constinit const TutorialsEnum TutorialsEnum::COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL{"COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL", "collect6ItemsToComplete", &View::COLLECT_SIX_ITEMS_TO_COMPLETE_STAR_TUTORIAL, TutorialEvent::SHOW_COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL, &Tracking::COLLECT_6_ITEMS_TO_COMPLETE_BI_EVENT, -1};
constinit const TutorialsEnum TutorialsEnum::FTUE2_RELEASED_FIRST_GC{"FTUE2_RELEASED_FIRST_GC", "released_first_gc", &View::REALEASED_FIRST_GOLD_CARD_TUTORIAL, TutorialEvent::ON_RELEASED_FIRST_GC, &Tracking::GAME_1_FIRST_GC, -1};
constinit const TutorialsEnum TutorialsEnum::FTUE2_ONE_MORE_GC_TO_GO{"FTUE2_ONE_MORE_GC_TO_GO", "one_more_gc_to_go", &View::ONE_MORE_GOLD_CARD_TO_GO_TUTORIAL, TutorialEvent::ON_ONE_MORE_GC_TO_GO, &Tracking::GAME_1_THIRD_GC, -1};
// Shares FINISH_COUNTDOWN with the steps of sorting ids 0 and 1, so the event alone does not
// identify the step to show.
constinit const TutorialsEnum TutorialsEnum::FTUE2_DISPLAYS_YOUR_OPPONENT_GC{"FTUE2_DISPLAYS_YOUR_OPPONENT_GC", "displays_your_opponent_gc", &View::OPPONENT_WIDGET_TUTORIAL, AppEvent::FINISH_COUNTDOWN, &Tracking::GAME_2_STEP_2, 2};
constinit const TutorialsEnum TutorialsEnum::FTUE2_YOUR_OPPONENT_COLLECTED_GC{"FTUE2_YOUR_OPPONENT_COLLECTED_GC", "your_opponent_collected_gc", &View::ON_FAKE_BOT_COLLECT_FIRST_GOLD_CARD, TutorialEvent::ON_FAKE_MATCHING_OPPONENT_COLLECTED_GC, &Tracking::GAME_2_STEP_3, 3};
constinit const TutorialsEnum TutorialsEnum::FTUE2_YOUR_OPPONENT_PLAYING_SAME_GAME{"FTUE2_YOUR_OPPONENT_PLAYING_SAME_GAME", "your_opponent_playing_same_game", &View::YOUR_OPPONENT_PLAYING_SAME_GAME_TUTORIAL, TMP_EVENT_1, &Tracking::GAME_2_STEP_4, 4};
constinit const TutorialsEnum TutorialsEnum::FTUE2_USE_THE_STREAKMETER{"FTUE2_USE_THE_STREAKMETER", "useTheStreakMeter", &View::USE_STREK_METER_TUTORIAL, TutorialEvent::ON_FAKE_MATCHING_START_STREAK_TUTORIAL, &Tracking::GAME_2_STEP_7, 5};
constinit const TutorialsEnum TutorialsEnum::FTUE2_EARN_XP_POINTS_AND_AWARDS{"FTUE2_EARN_XP_POINTS_AND_AWARDS", "earn_xp_points_and_awards", &View::EARN_XP_POINTS_AND_AWARDS_TUTORIAL, TMP_EVENT_2, &Tracking::GAME_2_STEP_8, 6};
constinit const TutorialsEnum TutorialsEnum::FTUE2_PLAY_JOKER_AS_ANY_CARD{"FTUE2_PLAY_JOKER_AS_ANY_CARD", "play_joker_as_any_card", &View::USE_JOKER_IN_STREAK_TUTORIAL, AppEvent::USUAL_CARD_IS_AVAILABLE, &Tracking::GAME_2_STEP_9, 7};
// The one step with an empty trigger, which is why toEvent returns an optional.
constinit const TutorialsEnum TutorialsEnum::FTUE2_TUTORIAL_FINISHED{"FTUE2_TUTORIAL_FINISHED", "ftue2_tutorial_finished", nullptr, std::nullopt, nullptr, -1};
// clang-format on

constinit const std::array<const TutorialsEnum*, 21> TutorialsEnum::CONSTANTS = {
    &PICK_CARD_TUTORIAL,
    &GET_ALL_GOLDS_FIRST_GAME_TUTORIAL,
    &GET_ALL_GOLDS_TUTORIAL,
    &ONE_GOLD_TO_WIN_TUTORIAL,
    &PLAY_BUTTON_TUTORIAL,
    &MATCH_TWICE_TUTORIAL,
    &UNLOCK_TUTORIAL,
    &COLLECT_TUTORIAL,
    &UNDO_TUTORIAL,
    &EMPTY_STEP,
    &EARNED_YOUR_FIRST_ITEM_TUTORIAL,
    &COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL,
    &FTUE2_RELEASED_FIRST_GC,
    &FTUE2_ONE_MORE_GC_TO_GO,
    &FTUE2_DISPLAYS_YOUR_OPPONENT_GC,
    &FTUE2_YOUR_OPPONENT_COLLECTED_GC,
    &FTUE2_YOUR_OPPONENT_PLAYING_SAME_GAME,
    &FTUE2_USE_THE_STREAKMETER,
    &FTUE2_EARN_XP_POINTS_AND_AWARDS,
    &FTUE2_PLAY_JOKER_AS_ANY_CARD,
    &FTUE2_TUTORIAL_FINISHED,
};

std::string TutorialsEnum::toString() const {
    // The message uses the constant's text because the key is the very thing missing here; the
    // other assertions can print the key.
    Assert::assertTrue(_key != "none", "TutorialsEnum.toString has default value 'none'! enum:" + std::string(Text()));
    return std::string(_key);
}

const ClassDescriptor* TutorialsEnum::toViewClass() const {
    Assert::assertTrue(_viewClass != nullptr, "TutorialsEnum.toViewClass has 'null' value! enum:" + std::string(_key));
    return _viewClass;
}

std::optional<EventName> TutorialsEnum::toEvent(bool assertMissing) const {
    // Callers that merely probe for a trigger pass false, so that an empty one is an ordinary
    // answer.
    if (assertMissing)
        Assert::assertTrue(_trigger.has_value(), "TutorialsEnum.toEvent has empty value! enum:" + std::string(_key));
    return _trigger;
}

const AppTrackingEventsEnum& TutorialsEnum::toAppTrackingEvent() const {
    // The two markers and a default-constructed placeholder hold a null pointer here, so the
    // fallback keeps the returned reference valid.
    return _tracking != nullptr ? *_tracking : AppTrackingEventsEnum::TUTORIAL;
}

bool TutorialsEnum::isCollectionTutorial() const {
    // Compares addresses, not keys, so it holds only for the static constants themselves.
    return this == &EARNED_YOUR_FIRST_ITEM_TUTORIAL || this == &COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL;
}

bool TutorialsEnum::isFakeMatchWithBotTutorial() const {
    // True for sorting ids 2 to 7. The collection steps have id -1 and give false here, even
    // though tutorialNumber reports 2 for them.
    return _sortingId >= TUTORIAL_BOUNDS[0] && _sortingId < TUTORIAL_BOUNDS[1];
}

int TutorialsEnum::tutorialNumber() const {
    // The collection steps belong to the second game though they are not in the usual order.
    if (isCollectionTutorial()) return 2;
    // Without this check -1 would pass the first comparison below (-1 < 2) and every unordered
    // step would count as tutorial 1.
    if (_sortingId < 0) return -1;
    for (int i = 0; i < static_cast<int>(std::size(TUTORIAL_BOUNDS)); ++i) {
        // The bounds are exclusive and ascending, so the first one above the id wins: id 1 gives
        // 1, id 5 fails 5 < 2 but passes 5 < 8 and gives 2, id 8 gives 3.
        if (_sortingId < TUTORIAL_BOUNDS[i]) return i + 1;
    }
    return -1;
}

const TutorialsEnum* TutorialsEnum::fromString(std::string_view key) {
    for (const TutorialsEnum* step : CONSTANTS) {
        // Matches the key, not the constant's name: "pickCard" is found, "PICK_CARD_TUTORIAL" is
        // not. Keys mix camel case and underscores, so they must be kept as spelled.
        if (step->_key == key) return step;
    }
    Assert::assertSilent(false,
                         "Problem to create TutorialsEnum from server side string! In TutorialsEnum - not found constant "
                         "whith toString value:" +
                             std::string(key));
    // Callers have to handle null, since the key comes from outside and may be unknown.
    return nullptr;
}

std::vector<const TutorialsEnum*> TutorialsEnum::itemsList() { return {CONSTANTS.begin(), CONSTANTS.end()}; }

std::vector<const TutorialsEnum*> TutorialsEnum::itemsListWithEvents() {
    std::vector<const TutorialsEnum*> steps;
    // Passing false keeps the filter from asserting on the completion marker, which is simply left
    // out.
    std::copy_if(CONSTANTS.begin(), CONSTANTS.end(), std::back_inserter(steps),
                 [](const TutorialsEnum* step) { return step->toEvent(false).has_value(); });
    return steps;
}

// The result follows CONSTANTS, not the sorting ids: for 1 it is PICK_CARD_TUTORIAL (id 1) and
// then GET_ALL_GOLDS_FIRST_GAME_TUTORIAL (id 0). Passing -1 collects the steps that belong to no
// tutorial, markers included.
std::vector<const TutorialsEnum*> TutorialsEnum::itemsListFromTutorial(int tutorialNumber) {
    std::vector<const TutorialsEnum*> steps;
    std::copy_if(CONSTANTS.begin(), CONSTANTS.end(), std::back_inserter(steps),
                 [tutorialNumber](const TutorialsEnum* step) { return step->tutorialNumber() == tutorialNumber; });
    return steps;
}

const TutorialsEnum* TutorialsEnum::getEnumBySortingId(int sortingId) {
    const auto found = std::find_if(CONSTANTS.begin(), CONSTANTS.end(),
                                    [sortingId](const TutorialsEnum* step) { return step->_sortingId == sortingId; });
    // The sign check matters because many steps share -1: a search for -1 would find
    // GET_ALL_GOLDS_TUTORIAL, the first of them. Ids 0 to 8 are each used once, so the match is
    // unique; 9 gives null.
    return sortingId >= 0 && found != CONSTANTS.end() ? *found : nullptr;
}

}  // namespace rez
