#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace rez::pack {

/// The sources of one atlas: a folder whose SVG files and families are its regions, with its settings.
class AtlasSource {
public:
    struct Settings {
        std::string format = "png";  // "png" or "jpg"
        bool embedded = false;       // shipped inside the application, never listed for download
        bool separate = false;       // each region a texture of its own, named after it; the folder is no atlas
        int padding = 2;
        int extrude = 1;
    };
    struct Region {
        std::string name;
        std::string svg;
        std::string origin;  // the file it came from, for messages
    };

    /// Reads the folder; throws on anything it cannot make a region of. The atlas is named after the folder.
    static AtlasSource read(const std::filesystem::path& folder);
    /// Replaces each "{{key}}" of a template by the value of that key, made safe for XML; throws on a key with no value.
    static std::string expand(const std::string& text, const nlohmann::json& values, const std::string& origin);

    const std::string& name() const { return _name; }
    const Settings& settings() const { return _settings; }
    /// In name order, so that the same sources always pack alike.
    const std::vector<Region>& regions() const { return _regions; }

private:
    void readSettings(const std::filesystem::path& file);
    void readFamily(const std::filesystem::path& file);
    void addRegion(Region region);

    std::string _name;
    Settings _settings;
    std::vector<Region> _regions;
};

}  // namespace rez::pack
