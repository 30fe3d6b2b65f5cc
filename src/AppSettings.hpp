#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/RootServices.hpp"

namespace rez {

/// What the whole game starts from: the version texts, the addresses of the back end and the asset
/// host, the name of the settings store, the ids and keys of outside services, and the card size.
///
/// The addresses, ids and keys are the deployment's: they come from a settings file read once at
/// start-up. Everything here changes only while the game starts; afterwards it is read only.
class AppSettings {
public:
    AppSettings() = delete;

    /// The application's version number, from the application descriptor.
    static inline std::string appVersion = "0";
    static inline std::string assetsVersion = "1.37.335";
    /// The asset host: scheme and host, no path, no trailing "/".
    static inline std::string ASSETS_URL;
    /// The back end's API endpoint, ending in "/api".
    static inline std::string API_URL;
    static constexpr std::string_view SHARE_OBJECT_ID = "qrl_rezavovov";
    /// The video-ad network's application ids.
    static inline std::string VUNGLE_ANDROID_ID;
    static inline std::string VUNGLE_IOS_ID;
    /// The public key that in-app purchases are verified with, as Base64.
    static inline std::string ANDROID_BILLING_KEY;
    /// Framed into every signed progress payload: ":" + 20 letters or digits + ":"; the back end holds the same.
    static inline std::string SIGNING_CONSTANT;
    /// The usage-tracking service's key, 17 characters.
    static inline std::string TRACKING_KEY;
    /// The key the install-attribution service issued to this application: 22 letters and digits.
    static inline std::string ATTRIBUTION_KEY;
    /// The development social network signs its access tokens with this secret, which the development
    /// server holds too.
    static inline std::string SOCIAL_TOKEN_SECRET;
    /// Where the social network shows the pages of applications; this one's id follows.
    static inline std::string SOCIAL_APP_PAGE;
    /// The developers' mailbox that the debug tools mail the log to and from, its display name, and its SMTP
    /// server; all optional. Without the host or the mailbox the log goes to the system's mail program.
    static inline std::string DEBUG_MAILBOX;
    static inline std::string DEBUG_MAILBOX_NAME;
    static inline std::string DEBUG_SMTP_HOST;
    static inline int DEBUG_SMTP_PORT = 25;
    /// A PEM file of the certificates that the SMTP server's encrypted link is checked against; empty for the
    /// system's own.
    static inline std::string DEBUG_SMTP_CA_FILE;
    static inline std::string DEFAULT_SENDER_PICTURE;
    /// A card's size in design pixels.
    static constexpr int CARD_WIDTH = 78;
    static constexpr int CARD_HEIGHT = 117;

    /// The faces that texts are set in, by family: "primary", "secondary" and the wide-coverage "arial".
    struct Face {
        std::string_view family;
        std::string_view file;
    };
    static constexpr Face FONTS[] = {{"primary", "Lato-Regular.ttf"}, {"primary", "Lato-Bold.ttf"},
                                     {"primary", "Lato-Black.ttf"},   {"secondary", "PTF75F.ttf"},
                                     {"arial", "DejaVuSans.ttf"},     {"arial", "DejaVuSans-Bold.ttf"}};
    /// Registers the shipped faces from `folder`; false, naming the first missing file in `problem`, when one is not there.
    static bool registerFonts(const std::filesystem::path& folder, std::string& problem);

    /// What the game was launched with; a parameter that is not given is none.
    struct LaunchParameters {
        std::optional<std::string> apiUrl;
        std::optional<std::string> assetsPath;
        std::optional<std::string> appVersion;
        std::optional<std::string> assetsVersion;
    };
    /// Takes the launch parameters: the asset host (one trailing "/" cut) and the assets version. The version
    /// text stays the package's, `packageVersion`, whatever `appVersion` says. Returns the API endpoint to use.
    static std::string applyLaunchParameters(const LaunchParameters& parameters, const std::string& packageVersion);

    /// The settings as the root view takes them; the API endpoint, the GPU profile and the driver's words are the
    /// caller's.
    static RootSettings rootSettings();

    /// Reads the addresses, ids and keys from a settings file. Either all are taken or none: on failure
    /// the one-line reason, naming the file and the setting.
    static std::optional<std::string> load(const std::filesystem::path& file);
};

}  // namespace rez
