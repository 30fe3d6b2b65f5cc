/*
 * Ties the popup queue to the application's activation events: going away sets the base's
 * background flag, and coming back clears it and then calls showPopup for what had to wait.
 */
#include "platform/managers/mobile/MobilePopupManager.hpp"

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/logging/ILogger.hpp"

namespace rez {

MobilePopupManager::MobilePopupManager(std::string_view layer) : PopupManager(layer), _nativeApp(this) {}

MobilePopupManager::~MobilePopupManager() = default;

void MobilePopupManager::postConstruct() {
    PopupManager::postConstruct();
    _nativeApp->events().listen(_appEvents, AppEvent::DEACTIVATED, [this] { onDeactivate(); });
    _nativeApp->events().listen(_appEvents, AppEvent::ACTIVATED, [this] { onActivate(); });
}

void MobilePopupManager::preDestroy() {
    // Unhooked before the base is taken down, so that no activation event reaches a queue already
    // torn down.
    _nativeApp->events().unlistenAll(_appEvents);
    PopupManager::preDestroy();
}

void MobilePopupManager::onDeactivate() {
    setInBackground(true);
    log().info("[" + layer() + "] Application is in background");
}

void MobilePopupManager::onActivate() {
    log().info("[" + layer() + "] Application is in foreground");
    // Cleared before showPopup, because nothing new is shown while the flag is set.
    setInBackground(false);
    showPopup();
}

}  // namespace rez
