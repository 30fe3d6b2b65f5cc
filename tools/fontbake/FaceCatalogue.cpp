#include "fontbake/FaceCatalogue.hpp"

#include <fmt/format.h>

#include <array>
#include <string>

namespace rez::fontbake {

namespace {

struct Face {
    std::string_view alias;
    Weight weight;
    std::string_view file;
};

// "primary" is the round sans of nearly every text, "secondary" the serif of a few headings,
// "arial" the wide-coverage sans that stands in for every other script.
constexpr std::array FACES{
    Face{"primary", Weight::Regular, "lato/Lato-Regular.ttf"}, Face{"primary", Weight::Bold, "lato/Lato-Bold.ttf"},
    Face{"primary", Weight::Black, "lato/Lato-Black.ttf"},     Face{"secondary", Weight::Bold, "paratype/PTF75F.ttf"},
    Face{"arial", Weight::Regular, "dejavu/DejaVuSans.ttf"},   Face{"arial", Weight::Bold, "dejavu/DejaVuSans-Bold.ttf"},
};

std::string_view weightName(Weight weight) {
    switch (weight) {
        case Weight::Regular: return "regular";
        case Weight::Bold: return "bold";
        case Weight::Black: return "black";
    }
    return "?";
}

}  // namespace

std::filesystem::path FaceCatalogue::file(std::string_view alias, Weight weight) const {
    for (const Face& face : FACES) {
        if (face.alias != alias || face.weight != weight) continue;
        std::filesystem::path path = _root / face.file;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            throw BakeError(fmt::format("the face file {} of \"{}\" {} is missing", path.string(), alias, weightName(weight)));
        return path;
    }
    throw BakeError(fmt::format("there is no face \"{}\" of weight {}", alias, weightName(weight)));
}

}  // namespace rez::fontbake
