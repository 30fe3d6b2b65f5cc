#pragma once

#include "engine/wiring/Inject.hpp"
#include "platform/managers/web/ActivityManager.hpp"

namespace rez {

class NativeApp;

/// The activity manager on a device: hears the native application go to the background and back,
/// and its graphics context being made again.
class MobileActivityManager final : public ActivityManager {
public:
    using ActivityManager::ActivityManager;

    void postConstruct() override;

private:
    Inject<NativeApp> _app{this};
};

}  // namespace rez
