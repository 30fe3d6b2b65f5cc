#pragma once

#include "platform/managers/web/ActivityManager.hpp"

namespace rez {

/// The activity manager on a device: hears the native application go to the background and back,
/// its graphics context being made again, and that it is about to exit.
class MobileActivityManager final : public ActivityManager {
public:
    using ActivityManager::ActivityManager;

    void postConstruct() override;
};

}  // namespace rez
