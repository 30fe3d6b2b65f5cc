#include "platform/managers/mobile/MobileActivityManager.hpp"

#include "engine/app/NativeApp.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

void MobileActivityManager::postConstruct() {
    ActivityManager::postConstruct();
    EventDispatcher& native = _app->events();
    native.listen(*this, AppEvent::ACTIVATED, [this] { activate(); });
    native.listen(*this, AppEvent::DEACTIVATED, [this] { deactivate(); });
    native.listen(*this, AppEvent::CONTEXT_RECREATED, [this] { contextCreated(); });
}

}  // namespace rez
