#pragma once

#include <filesystem>
#include <string>

namespace rez::devserver {

/// The secrets the server shares with the game: read from the same settings file, never built in.
struct ServerSettings {
    /// Signs progress batches: ":" + 20 letters or digits + ":".
    std::string signingConstant;
    /// The usage-tracking key: 17 characters.
    std::string trackingKey;
    /// Signs the access tokens of the development social network, whose logins the server accepts: at least 32
    /// characters. Empty, no social token is accepted.
    std::string socialTokenSecret;

    /// Reads "signingConstant", "trackingKey" and "socialTokenSecret" from a JSON settings file; throws with a
    /// clear message if the file cannot be read or a value has the wrong shape.
    static ServerSettings load(const std::filesystem::path& file);
    /// Throws unless every value has its expected shape.
    void check() const;
};

}  // namespace rez::devserver
