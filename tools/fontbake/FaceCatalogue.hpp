#pragma once

#include <filesystem>
#include <string_view>

#include "fontbake/FontRecipe.hpp"

namespace rez::fontbake {

/// The faces the game's lettering is drawn in, by alias and weight, as the system's font packages lay them out.
class FaceCatalogue {
public:
    static constexpr std::string_view DEFAULT_ROOT = "/usr/share/fonts/truetype";

    explicit FaceCatalogue(std::filesystem::path root = std::filesystem::path(DEFAULT_ROOT)) : _root(std::move(root)) {}

    /// The face file; throws `BakeError` when the alias has no face of that weight or its file is not there.
    std::filesystem::path file(std::string_view alias, Weight weight) const;

private:
    std::filesystem::path _root;
};

}  // namespace rez::fontbake
