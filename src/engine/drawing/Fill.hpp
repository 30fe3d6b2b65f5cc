#pragma once

#include <optional>
#include <vector>

#include "engine/geom/Geometry.hpp"

namespace rez {

/// One colour of a gradient: where it sits (0 to 255 along the gradient), its colour and its own alpha.
struct GradientStop {
    int ratio = 0;
    Rgb color = 0;
    float alpha = 1;
    bool operator==(const GradientStop&) const = default;
};

/// How an area is painted: one colour, or a linear or radial gradient across a box.
///
/// A gradient lies in a box that defaults to the painted item's own rectangle. A linear one runs
/// through the box's centre at `angle` degrees (0 left to right, 90 top to bottom) and spans the box
/// in that direction; a radial one runs from the centre (ratio 0) to the ellipse inscribed in the box
/// (ratio 255), turned by the angle. Beyond the end stops the end colours go on. Two stops at one
/// ratio make a hard step.
class Fill {
public:
    enum class Kind { Solid, Linear, Radial };

    Fill() = default;
    static Fill solid(Rgb color, float alpha = 1);
    /// Alphas default to 1 each; ratios to 0 and 255 for two colours, evenly spread for more.
    static Fill linear(const std::vector<Rgb>& colors, const std::vector<float>& alphas = {}, const std::vector<int>& ratios = {},
                       float angle = 0);
    static Fill radial(const std::vector<Rgb>& colors, const std::vector<float>& alphas = {}, const std::vector<int>& ratios = {},
                       float angle = 0);
    static Fill gradient(Kind kind, std::vector<GradientStop> stops, float angle = 0);

    /// Places the gradient in a box of the item's coordinates instead of the item's own rectangle.
    Fill& inBox(const Rect& box);

    Kind kind() const { return _kind; }
    /// Sorted by ratio; a solid fill has one stop.
    const std::vector<GradientStop>& stops() const { return _stops; }
    float angle() const { return _angle; }
    const std::optional<Rect>& box() const { return _box; }

private:
    Kind _kind = Kind::Solid;
    std::vector<GradientStop> _stops{GradientStop{0, 0x000000, 1}};
    float _angle = 0;
    std::optional<Rect> _box;
};

/// How a line is drawn: thickness in the shape's units, colour, alpha; its ends are round.
struct Stroke {
    float thickness = 1;
    Rgb color = 0x000000;
    float alpha = 1;
};

}  // namespace rez
