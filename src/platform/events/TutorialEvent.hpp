/*
 * Names the tutorial's events as typed constants, each pairing the payload its listeners receive
 * with the text that identifies it. Triggers about particular cards carry a `CardList`, the start
 * of a usual step carries its key, and both completions carry a `PopupResult`. `ALL` is written
 * out by hand, so a constant added to the namespace has to be entered there too.
 */
#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

/// A usual tutorial step has been queued.
struct TutorialStepStart {
    std::string key;
};

/// Tutorial triggers and tutorial progress.
namespace TutorialEvent {
inline constexpr Event<> SHOW_PLAY_BUTTON_TUTORIAL{"show play button tutorial"};
inline constexpr Event<> SHOW_ONE_GOLD_TO_WIN_TUTORIAL{"show one gold to win tutorial"};
// The payload holds card ids, not cards; a listener looks them up in the match model.
inline constexpr Event<CardList> SHOW_MATCH_TWICE_TUTORIAL{"show match twice tutorial"};
inline constexpr Event<CardList> SHOW_UNLOCK_TUTORIAL{"show unlock tutorial"};
inline constexpr Event<CardList> SHOW_COLLECT_TUTORIAL{"show collect tutorial"};
inline constexpr Event<> SHOW_KEEP_GOING_TUTORIAL{"show_keep_going_tutorial"};
inline constexpr Event<> SHOW_EARNED_YOUR_FIRST_ITEM_TUTORIAL{"show_earned_your_first_item_tutorial"};
inline constexpr Event<> SHOW_COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL{"show_collect_6_items_to_complete_tutorial"};
inline constexpr Event<TutorialStepStart> USUAL_TUTORIAL_STARTED{"usual tutorial started"};
/// Raised by the tutorial queue with what the step's view reported.
inline constexpr Event<PopupResult> USUAL_TUTORIAL_COMPLETED{"usual tutorial completed"};
// A hint that was triggered with cards hands their ids on in the result's `cards`. That field is
// optional, so a listener has to test it before reading.
inline constexpr Event<PopupResult> CONDITIONAL_TUTORIAL_COMPLETED{"conditional tutorial completed"};
// The text drops the constant's `ON_` prefix here and in the next event, while the
// `ON_FAKE_MATCHING` names keep it.
inline constexpr Event<> ON_RELEASED_FIRST_GC{"released_first_gc"};
inline constexpr Event<> ON_ONE_MORE_GC_TO_GO{"one_more_gc_to_go"};
inline constexpr Event<> ON_FAKE_MATCHING_OPPONENT_COLLECTED_GC{"on_fake_matching_opponent_collected_gc"};
inline constexpr Event<> ON_FAKE_MATCHING_PLAYER_COLLECT_SECOND_GOLD_CARD{"on_fake_matching_player_collect_second_gold_card"};
inline constexpr Event<> ON_FAKE_MATCHING_START_STREAK_TUTORIAL{"on_fake_matching_start_streak_tutorial"};

/// Every event above, in the order of the catalogue.
inline constexpr EventName ALL[] = {
    SHOW_PLAY_BUTTON_TUTORIAL,
    SHOW_ONE_GOLD_TO_WIN_TUTORIAL,
    SHOW_MATCH_TWICE_TUTORIAL,
    SHOW_UNLOCK_TUTORIAL,
    SHOW_COLLECT_TUTORIAL,
    SHOW_KEEP_GOING_TUTORIAL,
    SHOW_EARNED_YOUR_FIRST_ITEM_TUTORIAL,
    SHOW_COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL,
    USUAL_TUTORIAL_STARTED,
    USUAL_TUTORIAL_COMPLETED,
    CONDITIONAL_TUTORIAL_COMPLETED,
    ON_RELEASED_FIRST_GC,
    ON_ONE_MORE_GC_TO_GO,
    ON_FAKE_MATCHING_OPPONENT_COLLECTED_GC,
    ON_FAKE_MATCHING_PLAYER_COLLECT_SECOND_GOLD_CARD,
    ON_FAKE_MATCHING_START_STREAK_TUTORIAL,
};
}  // namespace TutorialEvent

}  // namespace rez
