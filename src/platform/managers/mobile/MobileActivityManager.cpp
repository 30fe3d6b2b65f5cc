/*
 * Connects the native application's events to handlers inherited from ActivityManager, so the
 * response to each event is decided there and this class adds only the wiring.
 */
#include "platform/managers/mobile/MobileActivityManager.hpp"

#include "engine/app/NativeApp.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

void MobileActivityManager::postConstruct() {
    // The base class is set up first, so its handlers are not reached by a native event before
    // that.
    ActivityManager::postConstruct();
    EventDispatcher& native = _nativeApp->events();
    native.listen(*this, AppEvent::ACTIVATED, [this] { activate(); });
    native.listen(*this, AppEvent::DEACTIVATED, [this] { deactivate(); });
    native.listen(*this, AppEvent::CONTEXT_RECREATED, [this] { contextCreated(); });
    native.listen(*this, AppEvent::EXITING, [this] { onExitApp(); });
}

}  // namespace rez
