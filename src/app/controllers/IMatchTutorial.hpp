#pragma once

#include <string_view>

#include "engine/geom/Geometry.hpp"

namespace rez {

class AppTrackingEventsEnum;
class TutorialsEnum;

/// What the practice model and the game screen ask of the tutorials ("TutorialController"): the tutorial spread,
/// the script of the second tutorial game, where its views point and its made-up opponent.
class IMatchTutorial {
public:
    virtual ~IMatchTutorial() = default;

    virtual bool enabled() const = 0;
    /// Sorting id of the current step; 7 or less while a tutorial game is still to be played.
    virtual int tutorialId() const = 0;
    /// The id of the spread the current tutorial game is played on.
    virtual std::string_view spread() const = 0;
    /// None while the tutorials are off.
    virtual const TutorialsEnum* currentTutorialKey() const = 0;
    virtual bool isEnabled(const TutorialsEnum& step) const = 0;
    virtual bool isGameInSecondTutorial() const = 0;
    virtual void trackTutorialEvent(const AppTrackingEventsEnum& event) = 0;
    /// The second tutorial game is won.
    virtual void completeSecontFTUE() = 0;
    /// Where the table's joker button stands, for the tutorial views that point at it.
    virtual void setJokerBtnPosition(Point position) = 0;
    /// Fetches a random bot's profile as the second tutorial game's opponent; "on_random_bot_avatar_ready" follows.
    virtual void getFakeBotAvatar() = 0;
};

}  // namespace rez
