/*
 * A GenericPopup with fixed words that clears _canStoreInQueue while it is constructed, so
 * canStoreInQueue answers false before a queue can ask.
 */
#include "app/views/common/popups/AwaitingPurchasePopup.hpp"

namespace rez {

const PopupClass AwaitingPurchasePopup::CLASS{"app.views.common.popups::AwaitingPurchasePopup", &GenericPopup::CLASS, false,
                                              &makePopup<AwaitingPurchasePopup>};

AwaitingPurchasePopup::AwaitingPurchasePopup(const SharedPopupOptions& options) : GenericPopup(options, CLASS) {
    _canStoreInQueue = false;
}

AwaitingPurchasePopup::~AwaitingPurchasePopup() = default;

}  // namespace rez
