#include "app/providers/popup/TutorialPopups.hpp"

#include <algorithm>

namespace rez {

std::span<const TutorialPopupEntry> TutorialPopups::gameCatalogue() { return {}; }

const PopupClass* TutorialPopups::popupOf(const ClassDescriptor* view) const {
    if (view == nullptr) return nullptr;
    const auto found =
        std::find_if(_entries.begin(), _entries.end(), [view](const TutorialPopupEntry& entry) { return entry.view == view; });
    return found != _entries.end() ? found->popup : nullptr;
}

}  // namespace rez
