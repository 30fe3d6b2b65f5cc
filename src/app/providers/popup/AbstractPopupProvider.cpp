#include "app/providers/popup/AbstractPopupProvider.hpp"

#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/IBrowser.hpp"

#include "app/views/common/popups/EmptyPopup.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/NoNetworkPopup.hpp"
#include "app/views/common/popups/QuitConfirmationPopup.hpp"
#include "app/views/common/popups/UpdateApplicationOfferPopup.hpp"

namespace rez {

AbstractPopupProvider::AbstractPopupProvider()
    : _genericPopup(&GenericPopup::CLASS),
      _quitConfirmationPopup(&QuitConfirmationPopup::CLASS),
      _noNetworkPopup(&NoNetworkPopup::CLASS),
      _updateApplicationOfferPopup(&UpdateApplicationOfferPopup::CLASS),
      _emptyPopup(&EmptyPopup::CLASS) {}

AbstractPopupProvider::~AbstractPopupProvider() = default;

}  // namespace rez
