/*
 * Gives a popup its two ends, confirm and decline, each dispatched as an event from the popup
 * itself, and ties the Back key to the second unless a subclass overrides the handler. The key
 * listener is registered under _eventMap in postConstruct and dropped by that same owner in
 * preDestroy, so the two must stay paired.
 */
#include "app/views/common/popups/AbstractPopup.hpp"

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

const ClassDescriptor AbstractPopup::CLASS{"app.views.common.popups::AbstractPopup"};

AbstractPopup::AbstractPopup(const PopupClass& popupClass, SharedPopupOptions options)
    : AbstractWidget(std::string(popupClass.name())), _options(std::move(options)), _class(popupClass) {}

AbstractPopup::~AbstractPopup() = default;

void AbstractPopup::postConstruct() {
    AbstractWidget::postConstruct();
    _dispatcher->listen(_eventMap, PlatformEvent::KEY_BACK_PRESSED, [this] { onKeyBackPressed(); });
}

void AbstractPopup::preDestroy() {
    AbstractWidget::preDestroy();
    if (_dispatcher) _dispatcher->unlistenAll(_eventMap);
}

// An override replaces the log line along with the decline: ConfirmationPopup's confirms instead.
void AbstractPopup::onKeyBackPressed() {
    Logging::getLogger<AbstractPopup>()->info("KEY_BACK_PRESSED: dispatchEvent POPUP_DECLINED for popup: {}", viewToken());
    decline();
}

void AbstractPopup::confirm(const PopupResult& result, bool bubbles) {
    dispatchEvent(PlatformEvent::POPUP_CONFIRMED, result, bubbles);
}

void AbstractPopup::decline(const PopupResult& result, bool bubbles) {
    dispatchEvent(PlatformEvent::POPUP_DECLINED, result, bubbles);
}

// Null comes back both without an asset manager and for an atlas it does not have. Either case is
// logged here, so a caller has only to test the result and stop building.
std::shared_ptr<TextureAtlas> AbstractPopup::atlas(std::string_view token) const {
    std::shared_ptr<TextureAtlas> found = _assetManager ? _assetManager->getTextureAtlas(token) : nullptr;
    if (!found) Logging::getLogger<AbstractPopup>()->error("{}: the atlas {} is not loaded", viewToken(), std::string(token));
    return found;
}

}  // namespace rez
