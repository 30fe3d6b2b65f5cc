#include "app/views/common/popups/EmptyPopup.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

const PopupClass EmptyPopup::CLASS{"app.views.common.popups::EmptyPopup", &AbstractPopup::CLASS, false, &makePopup<EmptyPopup>};

// The options are not kept: there is nothing to show.
EmptyPopup::EmptyPopup(const SharedPopupOptions& /*options*/) : AbstractPopup(CLASS) { _canStoreInQueue = false; }

}  // namespace rez
