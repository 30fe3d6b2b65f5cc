#pragma once

#include <filesystem>

#include "fontbake/FaceCatalogue.hpp"

namespace rez::fontbake {

/// Turns one font recipe file into the bitmap font the game loads: `<name>.fnt`, the XML description, and
/// `<name>.png`, the picture of its characters, where the name is the recipe file's stem.
///
/// Every number in the description counts pixels of the picture, drawn at `scale` pixels to the design
/// pixel, so that a loader that knows the scale of its density gets design pixels back. The same recipe
/// always gives the same bytes.
class FontBaker {
public:
    explicit FontBaker(FaceCatalogue faces = FaceCatalogue()) : _faces(std::move(faces)) {}

    /// Writes both files into `outDir`, creating it when needed; throws `BakeError` saying what is wrong.
    void bake(const std::filesystem::path& recipeFile, const std::filesystem::path& outDir, float scale) const;

private:
    FaceCatalogue _faces;
};

}  // namespace rez::fontbake
