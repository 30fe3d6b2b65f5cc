#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

/// A card has landed on the open pile.
struct CardLanding {
    int cardId = 0;
};

/// A step of the end-game sequence begins.
struct EndGameStep {
    std::string stepName;
};

/// Milestones of animations.
namespace AnimationEvent {
/// Raised on the parent of the reward stream.
inline constexpr Event<> STREAM_ANIMATION_COMPLETED{"stream animation completed"};
/// Raised on the top bar, bubbling.
inline constexpr Event<> TOPBAR_ANIMATION_COMPLETED{"topbar animation completed"};
inline constexpr Event<> FINISH_CARDS_DEALING{"finish_cards_dealing"};
inline constexpr Event<CardLanding> MOVE_CARD_TO_PILE_COMPLETED{"move_card_to_pile_complete"};
/// The three below are raised on the end-game sequence, where its mediator hears them.
inline constexpr Event<EndGameStep> EGS_ANIMATION_STEP_BEGIN{"egs_animation_step_begin"};
inline constexpr Event<> EGS_ANIMATION_STEP_COMPLETE{"egs_animation_step_complete"};
inline constexpr Event<> EGS_SUB_STEP_COMPLETE{"egs_sub_step_complete"};
inline constexpr Event<MatchEndData> REMATCH_SCENE_READY{"rematch_scene_ready"};
inline constexpr Event<> PLAY_UNLOCK_LOCATION_ANIMATION{"play_unlock_animation"};
/// Raised on the lobby view.
inline constexpr Event<> FINISH_UNLOCK_LOCATION_ANIMATION{"finish_unlock_animation"};
inline constexpr Event<> BETTING_ANIMATION_COMPLETE{"betting_animation_complete"};

/// Every event above, in the order of the catalogue.
inline constexpr EventName ALL[] = {
    STREAM_ANIMATION_COMPLETED,     TOPBAR_ANIMATION_COMPLETED,       FINISH_CARDS_DEALING,       MOVE_CARD_TO_PILE_COMPLETED,
    EGS_ANIMATION_STEP_BEGIN,       EGS_ANIMATION_STEP_COMPLETE,      EGS_SUB_STEP_COMPLETE,      REMATCH_SCENE_READY,
    PLAY_UNLOCK_LOCATION_ANIMATION, FINISH_UNLOCK_LOCATION_ANIMATION, BETTING_ANIMATION_COMPLETE,
};
}  // namespace AnimationEvent

}  // namespace rez
