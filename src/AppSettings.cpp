/*
 * Fills the game's global settings from a JSON file and the launch parameters, registers the
 * shipped faces, and hands the result on as `RootSettings`. The order of calls matters: `load`
 * overwrites the asset host, so `applyLaunchParameters` has to follow it, and `rootSettings` reads
 * whatever stands at the time, so it comes after both.
 */
#include "AppSettings.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/drawing/FontRegistry.hpp"
#include "engine/storage/FileIo.hpp"

namespace rez {

namespace {

constexpr int DEFAULT_SMTP_PORT = 25;

// Ties a JSON key to the static it fills, so that the same table serves the check and the later
// write.
struct Setting {
    const char* key;
    std::string* target;
};

}  // namespace

std::optional<std::string> AppSettings::load(const std::filesystem::path& file) {
    const std::optional<std::string> text = FileIo::read(file);
    if (!text) return fmt::format("cannot read the settings file {}", file.string());
    // Parsing without exceptions yields a discarded value for broken JSON. That is no object, so
    // broken text and a valid array or number end in the same message.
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
        // The order of the tests matters: `get_ref` throws on a value that is not a string, so the
        // type is checked before the emptiness.
        if (it == settings.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            return fmt::format("the settings file {} needs \"{}\" as a text", file.string(), setting.key);
        }
    }
    const Setting optional[] = {{"debugMailbox", &DEBUG_MAILBOX},
                                {"debugMailboxName", &DEBUG_MAILBOX_NAME},
                                {"debugSmtpHost", &DEBUG_SMTP_HOST},
                                {"debugSmtpCaFile", &DEBUG_SMTP_CA_FILE},
                                {"defaultSenderPicture", &DEFAULT_SENDER_PICTURE}};
    for (const Setting& setting : optional) {
        const auto it = settings.find(setting.key);
        // An optional setting may be absent or empty, but a number or `null` under its key is
        // refused.
        if (it != settings.end() && !it->is_string()) {
            return fmt::format("the settings file {} needs \"{}\" as a text", file.string(), setting.key);
        }
    }
    const auto port = settings.find("debugSmtpPort");
    // Accepts whole numbers from 1 to 65535; 0, 70000, 25.0 and the text "25" all fail. Reading it
    // as 64 bits keeps a large number from wrapping into the range before it is compared.
    const bool portValid = port == settings.end() ||
                           (port->is_number_integer() && port->get<std::int64_t>() > 0 && port->get<std::int64_t>() < 65536);
    if (!portValid) return fmt::format("the settings file {} needs \"debugSmtpPort\" as a port number", file.string());

    // Writing starts only now that every check has passed, so a refused file leaves the earlier
    // values untouched. A new check belongs above this line.
    for (const Setting& setting : wanted) *setting.target = settings.at(setting.key).get<std::string>();
    // An absent optional setting becomes empty, and the port below returns to its default, so
    // nothing remains from an earlier load.
    for (const Setting& setting : optional) *setting.target = settings.value(setting.key, std::string());
    DEBUG_SMTP_PORT = port == settings.end() ? DEFAULT_SMTP_PORT : port->get<int>();
    return std::nullopt;
}

bool AppSettings::registerFonts(const std::filesystem::path& folder, std::string& problem) {
    // Stops at the first face that fails; those before it stay registered. `problem` is written
    // only on failure.
    for (const Face& face : FONTS) {
        const std::filesystem::path file = folder / face.file;
        if (!FontRegistry::registerFace(std::string(face.family), file.string())) {
            problem = fmt::format("the face file {} cannot be read", file.string());
            return false;
        }
    }
    return true;
}

RootSettings AppSettings::rootSettings() {
    RootSettings settings;
    // This is the file's endpoint: an address given at launch is returned by
    // `applyLaunchParameters` but not stored, so the caller has to put it in.
    settings.apiUrl = API_URL;
    settings.assetsUrl = ASSETS_URL;
    settings.appVersion = appVersion;
    settings.assetsVersion = assetsVersion;
    settings.signingConstant = SIGNING_CONSTANT;
    settings.trackingKey = TRACKING_KEY;
    settings.attributionKey = ATTRIBUTION_KEY;
    settings.billingKey = ANDROID_BILLING_KEY;
    settings.videoAdsIosId = VUNGLE_IOS_ID;
    settings.videoAdsAndroidId = VUNGLE_ANDROID_ID;
    settings.socialAppPage = SOCIAL_APP_PAGE;
    settings.settingsStoreName = std::string(SHARE_OBJECT_ID);
    settings.debugMailbox = DEBUG_MAILBOX;
    settings.debugMailboxName = DEBUG_MAILBOX_NAME;
    settings.debugSmtpHost = DEBUG_SMTP_HOST;
    settings.debugSmtpPort = DEBUG_SMTP_PORT;
    settings.debugSmtpCaFile = DEBUG_SMTP_CA_FILE;
    settings.defaultSenderPicture = DEFAULT_SENDER_PICTURE;
    return settings;
}

std::string AppSettings::applyLaunchParameters(const LaunchParameters& parameters, const std::string& packageVersion) {
    if (parameters.assetsPath) {
        ASSETS_URL = *parameters.assetsPath;
        // Cuts a single "/", so paths can be appended with their own; two at the end would leave
        // one. The test for empty comes first because `back()` needs at least one character.
        if (!ASSETS_URL.empty() && ASSETS_URL.back() == '/') ASSETS_URL.pop_back();
    }
    // The launch may name a version; the package's own is the one the back end is told.
    appVersion = parameters.appVersion.value_or("none");
    // Without a version from the launch, the built-in assets version stays.
    if (parameters.assetsVersion) assetsVersion = *parameters.assetsVersion;
    appVersion = packageVersion;
    return parameters.apiUrl.value_or(API_URL);
}

}  // namespace rez
