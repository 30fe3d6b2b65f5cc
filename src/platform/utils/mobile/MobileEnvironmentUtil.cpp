#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"

#include "engine/device/BuildProperties.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"

namespace rez {

namespace {

std::string valueOf(const std::map<std::string, std::string, std::less<>>& properties, std::string_view key) {
    const auto it = properties.find(key);
    return it == properties.end() ? std::string() : it->second;
}

}  // namespace

MobileEnvironmentUtil::MobileEnvironmentUtil(const RuntimeFacts& runtime, IDebugConsole& console)
    : EnvironmentUtil(runtime, console), _profile(runtime.profile) {
    const std::string_view os = runtime.osText;
    if (os.find("iPhone") != std::string_view::npos) {
        // The last word is the model with its revision, as "iPhone8,1".
        const std::string_view model = os.substr(os.rfind(' ') + 1);
        _deviceType = std::string(model.substr(0, model.find(',')));
        _deviceOs = IOS;
        _deviceOsVersion = wordOf(os, 2);
    }
    if (os.find("Android") != std::string_view::npos) _deviceOs = ANDROID;
    if (os.find("Linux") != std::string_view::npos) readBuildProperties(runtime.buildPropertiesFile);
    if (_isPortrait) return;
    chooseBucket();
    SF = _scaleFactor;
}

void MobileEnvironmentUtil::readBuildProperties(const std::filesystem::path& file) {
    std::string text;
    try {
        text = FileSystemService::readFromFile(file);
    } catch (const FileError&) {
        _androidString = "File doesn't exist!";
        return;
    }
    const auto properties = BuildProperties::parse(text);
    _deviceType = valueOf(properties, "ro.product.brand") + " " + valueOf(properties, "ro.product.model");
    _deviceOs = valueOf(properties, "net.bt.name");
    _deviceOsVersion = valueOf(properties, "ro.build.version.release");
}

void MobileEnvironmentUtil::chooseBucket() {
    const int w = _width;
    const int h = _height;
    const double width = w;
    if (w <= 480 && h <= 320) {
        // The small art is drawn for 480 pixels: the UI follows the textures rather than the 960 design.
        setBucket(MEDIUM_DENCITY, ENV_PHONE, 480 / width, 480 / width);
    } else if (w > 480 && w <= 800 && h > 320 && h <= 480) {
        setBucket(HIGH_DENCITY, ENV_PHONE, width / 960, 960 / width);
    } else if (w > 800 && h > 480) {
        if (w <= 1136 && h <= 640 && _dpi >= 240) {
            setBucket(HIGH_DENCITY, ENV_PHONE, width / 960, 960 / width);
        } else if (w <= 1024 && h <= 768 && _dpi < 170) {
            const bool upToDesign = w <= 960;
            setBucket(HIGH_DENCITY, ENV_TABLET, upToDesign ? width / 960 : 1, upToDesign ? 960 / width : 1);
        } else {
            // Only the extended GPU profile can hold the large textures.
            const bool large = _profile == BASELINE_EXTENDED;
            const bool tablet = _dpi <= 240 || (w > 1920 && h > 1080);
            setBucket(large ? VERY_HIGH_DENCITY : HIGH_DENCITY, tablet ? ENV_TABLET : ENV_PHONE, 2 * width / 1920,
                      large ? 1920 / width : 960 / width);
        }
    }
    // Exactly 72 DPI, the figure desktop systems report, gets the large tablet art whatever the size.
    if (_dpi == 72) setBucket(VERY_HIGH_DENCITY, ENV_TABLET, 2 * width / 1920, 1920 / width);
}

}  // namespace rez
