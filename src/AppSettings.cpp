#include "AppSettings.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/drawing/FontRegistry.hpp"
#include "engine/storage/FileIo.hpp"

namespace rez {

namespace {

struct Setting {
    const char* key;
    std::string* target;
};

}  // namespace

std::optional<std::string> AppSettings::load(const std::filesystem::path& file) {
    const std::optional<std::string> text = FileIo::read(file);
    if (!text) return fmt::format("cannot read the settings file {}", file.string());
    const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
    if (!settings.is_object()) return fmt::format("the settings file {} is not a JSON object", file.string());

    const Setting wanted[] = {{"apiUrl", &API_URL},
                              {"assetsUrl", &ASSETS_URL},
                              {"vungleAndroidId", &VUNGLE_ANDROID_ID},
                              {"vungleIosId", &VUNGLE_IOS_ID},
                              {"androidBillingKey", &ANDROID_BILLING_KEY},
                              {"signingConstant", &SIGNING_CONSTANT},
                              {"trackingKey", &TRACKING_KEY},
                              {"attributionKey", &ATTRIBUTION_KEY},
                              {"socialTokenSecret", &SOCIAL_TOKEN_SECRET},
                              {"socialAppPage", &SOCIAL_APP_PAGE}};
    for (const Setting& setting : wanted) {
        const auto it = settings.find(setting.key);
        if (it == settings.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            return fmt::format("the settings file {} needs \"{}\" as a text", file.string(), setting.key);
        }
    }
    for (const Setting& setting : wanted) *setting.target = settings.at(setting.key).get<std::string>();
    return std::nullopt;
}

bool AppSettings::registerFonts(const std::filesystem::path& folder, std::string& problem) {
    for (const Face& face : FONTS) {
        const std::filesystem::path file = folder / face.file;
        if (!FontRegistry::registerFace(std::string(face.family), file.string())) {
            problem = fmt::format("the face file {} cannot be read", file.string());
            return false;
        }
    }
    return true;
}

std::string AppSettings::applyLaunchParameters(const LaunchParameters& parameters, const std::string& packageVersion) {
    if (parameters.assetsPath) {
        ASSETS_URL = *parameters.assetsPath;
        if (!ASSETS_URL.empty() && ASSETS_URL.back() == '/') ASSETS_URL.pop_back();
    }
    // The launch may name a version; the package's own is the one the back end is told.
    appVersion = parameters.appVersion.value_or("none");
    if (parameters.assetsVersion) assetsVersion = *parameters.assetsVersion;
    appVersion = packageVersion;
    return parameters.apiUrl.value_or(API_URL);
}

}  // namespace rez
