#include "SpreadShapes.hpp"

#include <cmath>
#include <stdexcept>

namespace rez::spreadgen {

namespace {

/// `count` cards in a row at height y, `step` apart, centred on `centre`.
void row(std::vector<Slot>& slots, double y, int count, double step, double centre = 0) {
    const double first = centre - step * (count - 1) / 2.0;
    for (int i = 0; i < count; ++i) slots.push_back({first + step * i, y});
}

void mirrored(std::vector<Slot>& slots, double x, double y) {
    slots.push_back({-x, y});
    slots.push_back({x, y});
}

/// Rows widen towards the player: each card rests on the two behind it.
Shape pyramid() {
    Shape shape{"pyramid"};
    row(shape.gold, -80, 4, 100);
    row(shape.cards, -45, 5, 100);
    row(shape.cards, -5, 6, 100);
    row(shape.cards, 35, 7, 100);
    row(shape.cards, 75, 6, 100);
    return shape;
}

/// Two peaks with two gold cards under each, joined by a low bridge.
Shape twinPeaks() {
    Shape shape{"twin-peaks"};
    for (const double centre : {-200.0, 200.0}) {
        shape.gold.push_back({centre - 45, -80});
        shape.gold.push_back({centre + 45, -80});
    }
    for (const double centre : {-200.0, 200.0}) row(shape.cards, -45, 2, 90, centre);
    for (const double centre : {-200.0, 200.0}) row(shape.cards, -5, 3, 80, centre);
    for (const double centre : {-200.0, 200.0}) row(shape.cards, 35, 4, 80, centre);
    row(shape.cards, 75, 3, 80);
    mirrored(shape.cards, 320, 80);
    return shape;
}

/// Four towers, one over each gold card, each a column of cards sliding towards the player, with open cards between.
Shape towers() {
    Shape shape{"towers"};
    row(shape.gold, -85, 4, 200);
    for (const double y : {-50.0, -15.0, 20.0, 55.0}) row(shape.cards, y, 4, 200);
    mirrored(shape.cards, 200, -20);
    shape.cards.push_back({0, -20});
    row(shape.cards, 90, 3, 200);
    return shape;
}

/// A rainbow of two bands over a row of gold cards, highest in the middle.
Shape arch() {
    Shape shape{"arch"};
    for (const double x : {-255.0, -85.0, 85.0, 255.0}) shape.gold.push_back({x, -60 + std::pow(x / 320, 2) * 60});
    for (int band = 0; band < 2; ++band) {
        const int count = band == 0 ? 9 : 8;
        const double step = 80;
        const double first = -step * (count - 1) / 2.0;
        for (int i = 0; i < count; ++i) {
            const double x = first + step * i;
            shape.cards.push_back({x, -25 + band * 42 + std::pow(x / 320, 2) * 50});
        }
    }
    row(shape.cards, 85, 3, 110);
    return shape;
}

/// A diamond in the middle and a gold pocket on each wing.
Shape diamond() {
    Shape shape{"diamond"};
    mirrored(shape.gold, 290, -75);
    mirrored(shape.gold, 45, -85);
    row(shape.cards, -45, 2, 90);
    mirrored(shape.cards, 290, -40);
    row(shape.cards, -5, 3, 80);
    mirrored(shape.cards, 250, 0);
    mirrored(shape.cards, 330, 0);
    row(shape.cards, 35, 4, 80);
    mirrored(shape.cards, 290, 40);
    row(shape.cards, 75, 3, 80);
    mirrored(shape.cards, 250, 80);
    mirrored(shape.cards, 330, 80);
    return shape;
}

/// The four gold cards stacked in the middle under two cards, in a ring of cards that leaves those two open.
Shape stacked() {
    Shape shape{"stacked"};
    for (int i = 0; i < 4; ++i) shape.gold.push_back({-6.0 + 4 * i, -70.0 + 3 * i});
    row(shape.cards, -35, 2, 80);
    mirrored(shape.cards, 330, -80);
    mirrored(shape.cards, 180, -80);
    mirrored(shape.cards, 290, -40);
    mirrored(shape.cards, 140, -40);
    mirrored(shape.cards, 250, 0);
    mirrored(shape.cards, 120, 0);
    mirrored(shape.cards, 210, 40);
    row(shape.cards, 85, 3, 80);
    mirrored(shape.cards, 330, 80);
    mirrored(shape.cards, 170, 85);
    return shape;
}

}  // namespace

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all{pyramid(), twinPeaks(), towers(), arch(), diamond(), stacked()};
    return all;
}

const Shape& shapeNamed(const std::string& name) {
    for (const Shape& shape : shapes()) {
        if (shape.name == name) return shape;
    }
    throw std::invalid_argument("no shape is called \"" + name + "\"");
}

}  // namespace rez::spreadgen
