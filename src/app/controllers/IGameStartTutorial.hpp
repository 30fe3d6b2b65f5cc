#pragma once

namespace rez {

class TutorialsEnum;

/// What the application controller asks of the tutorials ("TutorialController") once a table's files are in:
/// whether the coming game is the second tutorial game, and that game's made-up opponent.
class IGameStartTutorial {
public:
    virtual ~IGameStartTutorial() = default;

    /// The current usual step; none while the tutorials are off.
    virtual const TutorialsEnum* currentTutorialKey() const = 0;
    /// Finds the second tutorial game's opponent and announces its profile.
    virtual void getFakeBotAvatar() = 0;
};

}  // namespace rez
