#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace rez::pack {

/// The shipped asset configuration: every file of the built asset folder with its content hash, one document a density.
class Manifest {
public:
    /// The asset set's own settings (assets.json): which tokens are fetched at each use rather than kept.
    struct Settings {
        std::set<std::string> remoteTokens;
        /// When given, the files below the root that the build made, as paths relative to it: only these are listed,
        /// so that what a removed source left behind is not, and each of them must exist.
        std::optional<std::set<std::string>> builtFiles;
    };
    static Settings readSettings(const std::filesystem::path& file);
    /// Reads a list of built files, one path a line, absolute or relative to `root`.
    static std::set<std::string> readBuiltFiles(const std::filesystem::path& list, const std::filesystem::path& root);

    /// The document for `density` of the files below `root` ("textures/en/<density>", "sounds", "spreads"); throws on
    /// a file name that the client would not read back, a file in the wrong folder, or a bad version.
    static nlohmann::json configuration(const std::filesystem::path& root, const std::string& version, const std::string& density,
                                        const Settings& settings);
    /// Writes `root/cnfs/<density>_AssetsConfig.json` for each density.
    static void write(const std::filesystem::path& root, const std::string& version, const Settings& settings);
};

}  // namespace rez::pack
