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

    /// Reads "signingConstant" and "trackingKey" from a JSON settings file; throws with a clear message if
    /// the file cannot be read or a value has the wrong shape.
    static ServerSettings load(const std::filesystem::path& file);
    /// Throws unless both values have their expected shape.
    void check() const;
};

}  // namespace rez::devserver
