#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/drawing/Fill.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez::fontbake {

/// A font that cannot be baked as asked; the message says why, in words for whoever wrote the recipe.
class BakeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How heavy the face is drawn; each face offers some of these.
enum class Weight { Regular, Bold, Black };

/// A rim of one colour around the letters, `width` design pixels wide.
struct Outline {
    Rgb color = 0x000000;
    float alpha = 1;
    float width = 2;
};

/// A light edge inside the letters along their tops, as if lit from above.
struct Highlight {
    Rgb color = 0xFFFFFF;
    float alpha = 0.6f;
    float width = 1;
};

/// A soft copy of the letters, rim included, cast behind them.
struct Shadow {
    Rgb color = 0x000000;
    float alpha = 0.6f;
    float distance = 2;
    float angle = 90;
    float blur = 2;
};

/// One bitmap font as its recipe file describes it: the face, its size in design pixels, how the letters
/// are painted, and every character the font holds.
struct FontRecipe {
    std::string name;
    std::string face;
    Weight weight = Weight::Bold;
    float size = 0;
    /// Sorted, each character once.
    std::vector<char32_t> glyphs;
    Fill fill = Fill::solid(0xFFFFFF);
    std::optional<Outline> outline;
    std::optional<Highlight> highlight;
    std::optional<Shadow> shadow;
    /// Design pixels added to every character's advance.
    float letterSpacing = 0;

    /// Reads a recipe; `name` is the font's name, the file's stem. Throws `BakeError` naming the faulty member.
    static FontRecipe fromJson(const nlohmann::json& json, std::string name);
};

}  // namespace rez::fontbake
