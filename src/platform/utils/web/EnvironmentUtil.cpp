#include "platform/utils/web/EnvironmentUtil.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/IDebugConsole.hpp"

namespace rez {

RuntimeFacts RuntimeFacts::of(const DeviceFacts& device, std::string driverInfo, std::string profile) {
    RuntimeFacts facts;
    facts.width = device.screen().width;
    facts.height = device.screen().height;
    facts.dpi = device.screen().dpi;
    facts.osText = device.osText();
    facts.driverInfo = std::move(driverInfo);
    facts.profile = std::move(profile);
    return facts;
}

std::string EnvironmentUtil::wordOf(std::string_view text, std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) {
        const auto blank = text.find(' ');
        if (blank == std::string_view::npos) return {};
        text.remove_prefix(blank + 1);
    }
    return std::string(text.substr(0, text.find(' ')));
}

EnvironmentUtil::EnvironmentUtil(const RuntimeFacts& runtime, IDebugConsole& console)
    : _width(runtime.width),
      _height(runtime.height),
      _isPortrait(runtime.width <= runtime.height),
      _dpi(runtime.dpi),
      _console(console) {
    const std::string_view os = runtime.osText;
    if (os.find("Windows") != std::string_view::npos) {
        _deviceType = DEVICE_PC;
        _deviceOs = WINDOWS;
        _deviceOsVersion = wordOf(os, 1);
    }
    if (os.find("Mac") != std::string_view::npos) {
        _deviceType = DEVICE_MAC;
        _deviceOs = MAC;
        _deviceOsVersion = wordOf(os, 1);
    }
    _console.print(runtime.driverInfo + " DPI: " + shortestText(_dpi) + " w: " + std::to_string(_width) +
                   " h: " + std::to_string(_height));
}

void EnvironmentUtil::setBucket(std::string_view density, std::string_view envType, double scaleFactor,
                                double assetsScaleFactor) {
    _density = density;
    _envType = envType;
    _scaleFactor = scaleFactor;
    _assetsScaleFactor = assetsScaleFactor;
}

void EnvironmentUtil::postConstruct() {
    _events->listen(this, PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, &EnvironmentUtil::onDebugPermissionAffected);
}

void EnvironmentUtil::onDebugPermissionAffected(const DebugPermission& permission) {
    // Only the first login reply of the run decides; a later one cannot take the console away again.
    _events->unlisten(this, PlatformEvent::ON_DEBUG_PERMISSION_AFFECTED, &EnvironmentUtil::onDebugPermissionAffected);
    if (permission.isDebug) _console.show();
}

}  // namespace rez
