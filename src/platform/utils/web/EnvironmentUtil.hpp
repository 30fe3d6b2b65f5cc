#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class DeviceFacts;
class EventDispatcher;
class IDebugConsole;
struct DebugPermission;

/// What the runtime tells of the device when the environment is measured.
struct RuntimeFacts {
    int width = 0;
    int height = 0;
    double dpi = 0;
    /// The system's own description, such as "Windows 10", "iPhone OS 9.2 iPhone8,1" or "Linux 6.1.0-13-amd64".
    std::string osText;
    /// The graphics driver's description, for the debug console.
    std::string driverInfo;
    /// The display tree's GPU profile: only "baselineExtended" can show the large art.
    std::string profile = "baselineExtended";
    /// Where a phone of the "Linux" kind keeps its build properties.
    std::filesystem::path buildPropertiesFile = "/system/build.prop";

    /// The screen and the system's description as the engine measured them.
    static RuntimeFacts of(const DeviceFacts& device, std::string driverInfo, std::string profile);
};

/// The device as the rest of the game sees it: screen size, the density bucket that picks the art,
/// the device class that picks phone or tablet screens, the scale factors, the system and the model.
/// Measured once when made; nothing changes afterwards.
class EnvironmentUtil : public Wireable {
public:
    static constexpr std::string_view IOS = "iOs";
    static constexpr std::string_view ANDROID = "Android";
    static constexpr std::string_view WINDOWS = "Windows";
    static constexpr std::string_view MAC = "Mac";
    static constexpr std::string_view VERY_HIGH_DENCITY = "xhdpi";
    static constexpr std::string_view HIGH_DENCITY = "hdpi";
    static constexpr std::string_view MEDIUM_DENCITY = "mdpi";
    static constexpr std::string_view ENV_WEB = "web";
    static constexpr std::string_view ENV_PHONE = "phone";
    static constexpr std::string_view ENV_TABLET = "tablet";
    static constexpr std::string_view DEVICE_PC = "PC";
    static constexpr std::string_view DEVICE_MAC = "MAC";

    /// The UI scale factor, for code that no injection reaches (the native splash). It stays 1 until a
    /// landscape display has been measured.
    static inline double SF = 1;

    int width() const { return _width; }
    int height() const { return _height; }
    bool isPortrait() const { return _isPortrait; }
    double dpi() const { return _dpi; }
    const std::string& deviceOs() const { return _deviceOs; }
    const std::string& deviceOsVersion() const { return _deviceOsVersion; }
    const std::string& deviceType() const { return _deviceType; }
    /// "mdpi", "hdpi" or "xhdpi".
    const std::string& density() const { return _density; }
    /// "phone", "tablet" or "web".
    const std::string& envType() const { return _envType; }
    /// What every design size is multiplied by.
    double scaleFactor() const { return _scaleFactor; }
    /// What the textures are scaled by when the asset store loads them.
    double assetsScaleFactor() const { return _assetsScaleFactor; }
    /// The set of screens to show: "tablet" for a tablet, "phone" for everything else, since no screens
    /// are drawn for "web".
    std::string_view screenClass() const { return _envType == ENV_TABLET ? ENV_TABLET : ENV_PHONE; }

    /// Waits for the first word from the back end on whether the debug console may be shown.
    void postConstruct() override;

protected:
    /// Reads the screen and the desktop systems, sets the defaults and prints the screen to the console.
    EnvironmentUtil(const RuntimeFacts& runtime, IDebugConsole& console);

    /// The blank-separated word at `index` of a text; empty when there are fewer.
    static std::string wordOf(std::string_view text, std::size_t index);
    void setBucket(std::string_view density, std::string_view envType, double scaleFactor, double assetsScaleFactor);

    int _width = 0;
    int _height = 0;
    bool _isPortrait = true;
    double _dpi = 0;
    std::string _deviceOs;
    std::string _deviceOsVersion;
    std::string _deviceType;
    std::string _density{HIGH_DENCITY};
    std::string _envType{ENV_WEB};
    double _scaleFactor = 1;
    // A device that no bucket fits plays the phone screens at the art's own size, so it is never left without a scale.
    double _assetsScaleFactor = 1;

private:
    void onDebugPermissionAffected(const DebugPermission& permission);

    IDebugConsole& _console;
    Inject<EventDispatcher> _events{this};
};

}  // namespace rez
