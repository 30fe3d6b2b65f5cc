#pragma once

namespace rez {

/// The tutorial controller ("TutorialController") as the login screen uses it after a login.
class ITutorialSetup {
public:
    virtual ~ITutorialSetup() = default;

    /// Builds the tutorials afresh from the current configuration and the progress kept so far; while the first
    /// tutorials run it sets the game mode "tutorial".
    virtual void setupTutorials() = 0;
};

}  // namespace rez
