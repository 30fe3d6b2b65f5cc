#pragma once

#include <string_view>

namespace rez {

class AppTrackingEventsEnum;
class TutorialsEnum;

/// What the practice model asks of the tutorials ("TutorialController") to choose the tutorial spread and
/// script the second tutorial game.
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
};

}  // namespace rez
