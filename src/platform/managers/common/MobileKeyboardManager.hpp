#pragma once

#include "engine/wiring/Inject.hpp"
#include "platform/managers/common/KeyboardManager.hpp"

namespace rez {

class NativeApp;

/// The keyboard manager on a device: hears the native application's keys.
class MobileKeyboardManager final : public KeyboardManager {
public:
    void postConstruct() override;

private:
    Inject<NativeApp> _app{this};
};

}  // namespace rez
