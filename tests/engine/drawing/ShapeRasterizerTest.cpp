/*
 * Rasterizes shapes into bitmaps and compares pixels with values worked out from fills, masks,
 * filters and alpha. Most tests pass the area to draw, and its top left corner becomes pixel 0, 0;
 * without one the visible area is used, filters included. Text masks need the faces registered
 * before a layout is made. One test draws the same picture in two ways and requires them to agree.
 */
#include <gtest/gtest.h>

#include "engine/drawing/ShapeRasterizer.hpp"
#include "support/Faces.hpp"

namespace rez {
namespace {

using Pixel = Bitmap::Pixel;

// The drawn area equals the filled rectangle, so pixel and shape coordinates are the same.
Bitmap draw(const Fill& fill, float width = 100, float height = 100) {
    Shape shape;
    shape.drawRect({0, 0, width, height}, fill);
    return ShapeRasterizer::rasterize(shape, {0, 0, width, height});
}

void expectNear(Pixel actual, Pixel expected, int tolerance, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << where;
}

// Pixels are sampled at their centres, so the ends of a gradient are not quite pure: column 0 of
// 100 lies at 0.5 %, which leaves about 253 of the first colour.
TEST(ShapeRasterizer, FillsLandAsPremultipliedRgbaRowsTopFirst) {
    struct Case {
        const char* name;
        Fill fill;
        int x, y;
        Pixel expected;
    };
    // Stop positions run from 0 to 255. Column 20 lies at about 52, before a first stop at 100,
    // and column 90 at about 231, past a last stop at 200. The hard step at 128 falls at 50.2 %,
    // between columns 49 and 51. In the radial cases 0.45 * 255 gives 115 at the centre.
    const Case cases[] = {
        {"solid red", Fill::solid(0xFF0000), 50, 50, {255, 0, 0, 255}},
        {"solid, half alpha", Fill::solid(0x0000FF, 0.5f), 10, 10, {0, 0, 128, 128}},
        {"bits above 24 ignored", Fill::solid(0xA887594), 10, 10, {0x88, 0x75, 0x94, 255}},
        {"linear 0: left end", Fill::linear({0xFF0000, 0x0000FF}), 0, 50, {253, 0, 2, 255}},
        {"linear 0: right end", Fill::linear({0xFF0000, 0x0000FF}), 99, 50, {2, 0, 253, 255}},
        {"linear 90: top", Fill::linear({0xFF0000, 0x0000FF}, {}, {}, 90), 50, 0, {253, 0, 2, 255}},
        {"linear 90: bottom", Fill::linear({0xFF0000, 0x0000FF}, {}, {}, 90), 50, 99, {2, 0, 253, 255}},
        {"stop alphas", Fill::linear({0xFFFFFF, 0xFFFFFF}, {1, 0}), 99, 50, {1, 1, 1, 1}},
        {"pad before the first stop", Fill::linear({0xFF0000, 0x0000FF}, {}, {100, 200}), 20, 50, {255, 0, 0, 255}},
        {"pad after the last stop", Fill::linear({0xFF0000, 0x0000FF}, {}, {100, 200}), 90, 50, {0, 0, 255, 255}},
        {"hard step: before",
         Fill::linear({0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00}, {}, {0, 128, 128, 255}),
         49,
         50,
         {255, 0, 0, 255}},
        {"hard step: after",
         Fill::linear({0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00}, {}, {0, 128, 128, 255}),
         51,
         50,
         {0, 255, 0, 255}},
        {"radial: centre", Fill::radial({0xFFFFFF, 0xFFFFFF}, {0.45f, 0}), 50, 50, {115, 115, 115, 115}},
        {"radial: rim", Fill::radial({0xFFFFFF, 0xFFFFFF}, {0.45f, 0}), 99, 50, {0, 0, 0, 0}},
        {"radial: corner", Fill::radial({0xFFFFFF, 0xFFFFFF}, {0.45f, 0}), 2, 2, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) expectNear(draw(c.fill).pixel(c.x, c.y), c.expected, 3, c.name);
}

TEST(ShapeRasterizer, TheGradientBoxFollowsTheFillOrTheItem) {
    // A box of its own: the gradient ends where that box ends, not where the rectangle does.
    Fill fill = Fill::linear({0x000000, 0xFFFFFF});
    // The gradient ends at 50, so column 75 keeps the last colour and column 25 lies halfway.
    fill.inBox({0, 0, 50, 100});
    const Bitmap boxed = draw(fill);
    EXPECT_EQ(boxed.pixel(75, 50), (Pixel{255, 255, 255, 255}));
    EXPECT_NEAR(boxed.pixel(25, 50).r, 128, 4);

    // A radial fill turned by 90 degrees on a wide box makes a tall ellipse.
    const Bitmap turned = draw(Fill::radial({0xFFFFFF, 0xFFFFFF}, {1, 0}, {}, 90).inBox({0, 25, 100, 50}), 100, 100);
    EXPECT_GT(turned.pixel(50, 10).a, 0) << "inside the turned ellipse";
    EXPECT_EQ(turned.pixel(10, 50).a, 0) << "outside it";
}

TEST(ShapeRasterizer, CornerArcsHaveHalfTheEllipseWidthAsRadius) {
    Shape shape;
    shape.drawRoundRect({0, 0, 100, 60}, Fill::solid(0xFFFFFF), 20);
    const Bitmap bitmap = ShapeRasterizer::rasterize(shape, {0, 0, 100, 60});
    EXPECT_EQ(bitmap.pixel(1, 1).a, 0);
    // The 20 given is the width of the corner ellipse, so the radius is 10. The centre of this
    // pixel is about 7.8 from the arc's centre at 10, 10 and so inside.
    EXPECT_EQ(bitmap.pixel(4, 4).a, 255) << "a radius of 20 would leave this out";
    EXPECT_EQ(bitmap.pixel(98, 58).a, 0);
    EXPECT_EQ(bitmap.pixel(50, 0).a, 255);
    // Anti-aliased: the arc's edge is neither fully in nor fully out.
    const int edge = bitmap.pixel(3, 2).a;
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
}

TEST(ShapeRasterizer, MasksCutToTheirCoverageShapesAndTextAlike) {
    Shape square;
    square.drawRect({0, 0, 100, 100}, Fill::solid(0xFF0000));
    auto circle = std::make_shared<Shape>();
    // The mask is black while the result stays red: a mask gives its coverage and not its colour.
    circle->drawEllipse({0, 0, 100, 100}, Fill::solid(0x000000));
    square.setMask(circle);
    const Bitmap cut = ShapeRasterizer::rasterize(square, {0, 0, 100, 100});
    EXPECT_EQ(cut.pixel(50, 50), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(cut.pixel(3, 3).a, 0);

    // Has to come before the layout, which measures the text with these faces.
    test::registerFaces();
    TextFormat format;
    format.size = 40;
    auto layout = std::make_shared<TextLayout>("I", format);
    Shape gradient;
    gradient.drawRect(layout->bounds(), Fill::linear({0xFFFFFF, 0x0000FF}, {}, {}, 90));
    auto glyphs = std::make_shared<Shape>();
    glyphs->drawText(layout, {0, 0}, Fill::solid(0x000000));
    gradient.setMask(glyphs);
    const Bitmap text = ShapeRasterizer::rasterize(gradient, layout->bounds());
    // The ink bounds enclose the painted letter, so their middle lies on the stroke of the I.
    const Rect ink = layout->inkBounds();
    const int midX = static_cast<int>(ink.x + ink.width / 2);
    const int midY = static_cast<int>(ink.y + ink.height / 2);
    EXPECT_EQ(text.pixel(midX, midY).a, 255) << "inside the stroke of the I";
    EXPECT_GT(text.pixel(midX, midY).b, text.pixel(midX, midY).r) << "coloured by the gradient, not the mask";
    EXPECT_EQ(text.pixel(static_cast<int>(ink.right()) + 3, midY).a, 0) << "beside it";
}

TEST(ShapeRasterizer, AGradientCutToATextPaintsWhatAnyMaskWouldPaint) {
    // A rectangle cut to one text is drawn as the letters themselves; a mask that holds the same text one
    // level down takes the general way. Both must give the same picture, the rectangle's edges included:
    // the letters are moved to start left of the rectangle and to run past its right edge.
    test::registerFaces();
    TextFormat format;
    format.size = 30;
    format.bold = true;
    auto layout = std::make_shared<const TextLayout>("Wow!", format);
    // Draws the gradient rectangle through the given mask at a scale of 2. The mask is moved and
    // handed over to the shape, so each call needs a new one.
    const auto cutTo = [&](float width, std::shared_ptr<Shape> mask) {
        Shape gradient;
        gradient.drawRect({0, 0, width, std::ceil(layout->bounds().height)},
                          Fill::linear({0xFFF880, 0xFBAF2A, 0xFFB972}, {}, {130, 130, 151}, 90));
        mask->setPosition(-6.5f, 1.25f);
        gradient.setMask(std::move(mask));
        return ShapeRasterizer::rasterize(gradient, {-10, -4, width + 20, layout->bounds().height + 8}, 2);
    };
    const auto direct = [&] {
        auto mask = std::make_shared<Shape>();
        mask->drawText(layout, {0, 0}, Fill::solid(0x000000));
        return mask;
    };
    const auto nested = [&] {
        auto mask = std::make_shared<Shape>();
        mask->addChild(direct());
        return mask;
    };
    // The text starts at -6.5 and the rectangle is about 12 narrower than the text, so the letters
    // run about 5.5 past its right edge.
    const float whole = std::ceil(layout->bounds().width) - 12;
    // The second width ends within a pixel, at 0.6 of one at a scale of 2, so the partly covered
    // edge is compared too.
    for (const float width : {whole, whole + 0.3f}) {
        const Bitmap fast = cutTo(width, direct()), general = cutTo(width, nested());
        // The loops read both bitmaps with the size of the first.
        ASSERT_EQ(fast.width(), general.width());
        int painted = 0;
        for (int y = 0; y < fast.height(); ++y)
            for (int x = 0; x < fast.width(); ++x) {
                const std::string where = std::to_string(width) + " wide, at " + std::to_string(x) + ", " + std::to_string(y);
                expectNear(fast.pixel(x, y), general.pixel(x, y), 2, where);
                // The area starts at -10, and 10 units at a scale of 2 make 20 pixels left of the
                // rectangle.
                if (x < 20) {
                    EXPECT_EQ(fast.pixel(x, y).a, 0) << "left of the rectangle, " << where;
                }
                painted += fast.pixel(x, y).a > 0;
                // Stops at the first pixel that differs instead of reporting thousands.
                if (HasFailure()) return;
            }
        EXPECT_GT(painted, 1000) << "the letters are there";
    }
}

TEST(ShapeRasterizer, TheVisibleAreaTakesInFiltersOfNestedShapes) {
    Shape root;
    auto box = std::make_shared<Shape>();
    box->drawRect({0, 0, 20, 20}, Fill::solid(0xFFFFFF));
    box->setFilters({DropShadowFilter{4, 90, 0x000000, 1, 2, 2, 1, 1, false}});
    box->setPosition(10, 10);
    root.addChild(box);
    root.setFilters({GlowFilter{0xFF0000, 1, 4, 4, 2, 1}});
    // The shadow reaches 1 + 4 below and 1 sideways; the glow 2 all round.
    EXPECT_EQ(ShapeRasterizer::visibleArea(root), (Rect{7, 8, 26, 29}));

    const Bitmap bitmap = ShapeRasterizer::rasterize(root);
    EXPECT_EQ(bitmap.width(), 26);
    EXPECT_EQ(bitmap.height(), 29);
    EXPECT_EQ(bitmap.pixel(13, 13), (Pixel{255, 255, 255, 255})) << "the box";
    // Pixel 0, 0 stands for 7, 8, so this is the point 20, 32, just below the box, which ends at
    // 30.
    const Pixel shadow = bitmap.pixel(13, 24);
    EXPECT_GT(shadow.a, 200) << "the shadow under the box";
    EXPECT_LT(shadow.r, 40);

    const Bitmap doubled = ShapeRasterizer::rasterize(root, 2);
    EXPECT_EQ(doubled.width(), 52) << "filters grow with the scale";
}

TEST(ShapeRasterizer, AlphaOfAGroupAppliesOnceToWhatOverlaps) {
    Shape group;
    group.drawRect({0, 0, 10, 10}, Fill::solid(0xFFFFFF));
    group.drawRect({0, 0, 10, 10}, Fill::solid(0xFFFFFF));
    group.setAlpha(0.5f);
    // The group is drawn opaque and then faded as one. Fading each rectangle by itself would give
    // about 191 where they overlap.
    EXPECT_NEAR(ShapeRasterizer::rasterize(group, {0, 0, 10, 10}).pixel(5, 5).a, 128, 1);
}

}  // namespace
}  // namespace rez

namespace rez {
namespace {

// Pictures have a largest side; beyond it the shape is left out rather than drawn from pixels that are not there.
TEST(ShapeRasterizer, APictureTooLargeToDrawComesBackBlank) {
    Shape wide;
    wide.drawRect({0, 0, 40000, 4}, Fill::solid(0xFFFFFF));
    wide.setFilters({GlowFilter{0xFF0000, 1, 2, 2, 1, 1}});
    const Bitmap bitmap = ShapeRasterizer::rasterize(wide, Rect{0, 0, 40000, 4});
    // The bitmap keeps the size asked for; it is the drawing that is left out, though 100, 2 lies
    // inside the rectangle.
    EXPECT_EQ(bitmap.width(), 40000);
    EXPECT_EQ(bitmap.pixel(100, 2).a, 0);
}

}  // namespace
}  // namespace rez
