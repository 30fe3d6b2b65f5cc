/*
 * Checks the extents a Shape reports for itself, its children and its mask, plus lookup by name
 * and the parent link. Small trees are built by hand so that each expected rectangle can be worked
 * out from positions, scales, rotation and stroke width. Comparison is exact except after the
 * rotation, where rounding needs a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/drawing/Shape.hpp"

namespace rez {
namespace {

TEST(Shape, BoundsCoverChildrenInOwnAndRootCoordinates) {
    Shape root("root");
    root.setPosition(500, 500);  // the root's own placement is not part of its coordinates
    auto panel = std::make_shared<Shape>("panel");
    panel->setPosition(10, 20);
    panel->setScale(2, 2);
    auto badge = std::make_shared<Shape>("badge");
    badge->drawEllipse({0, 0, 10, 10}, Fill::solid(0xFF0000));
    badge->setPosition(5, 5);
    panel->drawRect({0, 0, 20, 10}, Fill::solid(0x00FF00));
    panel->addChild(badge);
    root.addChild(panel);

    EXPECT_EQ(badge->bounds(), (Rect{0, 0, 10, 10}));
    // The badge spans 5 to 15 both ways in the panel, so it stretches the height from 10 to 15.
    EXPECT_EQ(panel->bounds(), (Rect{0, 0, 20, 15}));
    EXPECT_EQ(badge->rootBounds(), (Rect{20, 30, 20, 20}));
    EXPECT_EQ(root.bounds(), (Rect{10, 20, 40, 30}));
    EXPECT_EQ(root.find("badge"), badge.get());
    EXPECT_EQ(root.find("nothing"), nullptr);
}

TEST(Shape, RotationAndLinesCount) {
    Shape root;
    auto bar = std::make_shared<Shape>();
    bar->drawRect({0, 0, 10, 2}, Fill::solid(0));
    bar->setRotation(90);  // clockwise: x runs down
    root.addChild(bar);
    const Rect turned = root.bounds();
    EXPECT_NEAR(turned.x, -2, 1e-4);
    EXPECT_NEAR(turned.height, 10, 1e-4);

    Shape line;
    line.drawLine({0, 0}, {10, 0}, Stroke{4, 0, 1});
    // Half the stroke width, 2, is added on every side, ends included: x runs from -2 to 12.
    EXPECT_EQ(line.bounds(), (Rect{-2, -2, 14, 4}));
}

TEST(Shape, AMaskCutsTheBoundsAndAddingMovesAChild) {
    Shape masked;
    masked.drawRect({0, 0, 100, 100}, Fill::solid(0));
    auto mask = std::make_shared<Shape>();
    mask->drawEllipse({50, 50, 100, 100}, Fill::solid(0));
    masked.setMask(mask);
    EXPECT_EQ(masked.bounds(), (Rect{50, 50, 50, 50}));

    Shape a, b;
    auto child = std::make_shared<Shape>("child");
    a.addChild(child);
    b.addChild(child);
    EXPECT_TRUE(a.children().empty());
    EXPECT_EQ(child->parent(), &b);
}

}  // namespace
}  // namespace rez
