#pragma once

#include <string>
#include <vector>

namespace rez::spreadgen {

/// Where one card lies, in design pixels from the centre of the table.
struct Slot {
    double x = 0;
    double y = 0;
};

/// The look of a layout: the four gold cards at the back and the cards over them in stacking order, bottom
/// first. Which card lies on which follows from where they lie.
struct Shape {
    std::string name;
    std::vector<Slot> gold;
    std::vector<Slot> cards;
};

/// The shapes the generator knows, each symmetric and within 360 x 90 design pixels of the centre.
const std::vector<Shape>& shapes();
/// The shape of that name; throws std::invalid_argument for a name no shape has.
const Shape& shapeNamed(const std::string& name);

}  // namespace rez::spreadgen
