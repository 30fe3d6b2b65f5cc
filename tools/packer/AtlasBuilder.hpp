#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "AtlasSource.hpp"
#include "SvgPicture.hpp"

namespace rez::pack {

/// Draws an atlas's regions at each density and packs them into one picture and its `<TextureAtlas>` description.
class AtlasBuilder {
public:
    /// Reads the atlas and the shared definitions (every `<defs>` of the shared folder's SVG files) and checks
    /// every region; throws on the first fault, before anything is written.
    AtlasBuilder(const std::filesystem::path& sourceFolder, const std::filesystem::path& sharedFolder);
    ~AtlasBuilder();

    const AtlasSource& source() const { return _source; }
    /// Writes `<outFolder>/<density>/<name>.png|.jpg` and `<name>.xml`. A region's reported size is its design
    /// size times the scale, whatever the packing does.
    void write(const std::filesystem::path& outFolder, double scale) const;
    /// Writes each region as a picture of its own, `<outFolder>/<region>.png`, drawn at `scale`: pictures that are
    /// hosted one by one rather than packed.
    void writePictures(const std::filesystem::path& outFolder, double scale) const;
    /// Writes one region as a texture of its own, `<outFolder>/<density>/<region>.png|.jpg`, for the folders whose
    /// regions the game loads one by one (full-screen backgrounds). Throws when the folder has no such region.
    void writeTexture(const std::filesystem::path& outFolder, const std::string& region, double scale) const;

private:
    AtlasSource _source;
    std::vector<std::unique_ptr<pugi::xml_document>> _shared;
    std::vector<SvgPicture> _pictures;  // in the order of the source's regions
};

}  // namespace rez::pack
