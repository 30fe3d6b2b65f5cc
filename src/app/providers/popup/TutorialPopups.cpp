#include "app/providers/popup/TutorialPopups.hpp"

#include <algorithm>
#include <array>

#include "app/views/common/tutorial/PlayButtonTutorial.hpp"
#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

std::span<const TutorialPopupEntry> TutorialPopups::gameCatalogue() {
    static const std::array ENTRIES{
        TutorialPopupEntry{&TutorialViewClass::PLAY_BUTTON_TUTORIAL, &PlayButtonTutorial::CLASS},
    };
    return ENTRIES;
}

const PopupClass* TutorialPopups::popupOf(const ClassDescriptor* view) const {
    if (view == nullptr) return nullptr;
    const auto found =
        std::find_if(_entries.begin(), _entries.end(), [view](const TutorialPopupEntry& entry) { return entry.view == view; });
    return found != _entries.end() ? found->popup : nullptr;
}

}  // namespace rez
