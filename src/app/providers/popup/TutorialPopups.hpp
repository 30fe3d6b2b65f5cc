#pragma once

#include <span>

#include "platform/ui/IPopup.hpp"

namespace rez {

/// One tutorial step view: the class that the step catalogue names, and the popup class that shows it.
struct TutorialPopupEntry {
    const ClassDescriptor* view;
    const PopupClass* popup;
};

/// The popups of the tutorial steps, found by the view classes that the step catalogue names.
class TutorialPopups {
public:
    /// The game's step views; a view joins it with its popup class.
    static std::span<const TutorialPopupEntry> gameCatalogue();

    explicit TutorialPopups(std::span<const TutorialPopupEntry> entries = gameCatalogue()) : _entries(entries) {}

    /// The popup that shows the view; none for a view that has no popup.
    const PopupClass* popupOf(const ClassDescriptor* view) const;

private:
    std::span<const TutorialPopupEntry> _entries;
};

}  // namespace rez
