#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>

namespace rez::pack {

/// The shipped asset configuration: every file of the built asset folder with its content hash, one document a density.
class Manifest {
public:
    /// The asset set's own settings (assets.json): which tokens are fetched at each use rather than kept.
    struct Settings {
        std::set<std::string> remoteTokens;
    };
    static Settings readSettings(const std::filesystem::path& file);

    /// The document for `density` of the files below `root` ("textures/en/<density>", "sounds", "spreads"); throws on
    /// a file name that the client would not read back, a file in the wrong folder, or a bad version.
    static nlohmann::json configuration(const std::filesystem::path& root, const std::string& version, const std::string& density,
                                        const Settings& settings);
    /// Writes `root/cnfs/<density>_AssetsConfig.json` for each density.
    static void write(const std::filesystem::path& root, const std::string& version, const Settings& settings);
};

}  // namespace rez::pack
