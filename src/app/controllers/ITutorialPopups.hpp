#pragma once

namespace rez {

/// The tutorial popups as the connection handling sees them ("TutorialController").
class ITutorialPopups {
public:
    virtual ~ITutorialPopups() = default;

    /// Takes every tutorial popup away, shown or waiting, without completing it.
    virtual void hideAllTutorials() = 0;
};

}  // namespace rez
