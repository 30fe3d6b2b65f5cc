#pragma once

namespace rez {

/// A popup that shows a tutorial step, as the tutorial controller sees it.
class ITutorialView {
public:
    virtual ~ITutorialView() = default;
    /// Reports the step done, as the player's touch would.
    virtual void notifyTutorialComplete() = 0;
};

}  // namespace rez
