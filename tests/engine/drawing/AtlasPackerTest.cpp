/*
 * Packs small bitmaps into one atlas and checks where they land, what surrounds them and what
 * comes back when they do not fit. Tests that need pixels and rectangles use layout(), while
 * pack() gives the atlas with its named regions. Placements are compared by index, in the order in
 * which the pictures were added.
 */
#include <gtest/gtest.h>

#include "engine/drawing/AtlasPacker.hpp"

namespace rez {
namespace {

using Pixel = Bitmap::Pixel;

Bitmap solid(int width, int height, Pixel pixel) {
    Bitmap bitmap(width, height);
    bitmap.fill(pixel);
    return bitmap;
}

TEST(AtlasPacker, PicturesKeepTheirSizesAndPixelsApartWithExtrudedEdges) {
    AtlasPacker packer;
    packer.add("you-won", solid(100, 30, {255, 0, 0, 255}));
    packer.add("tie", solid(40, 40, {0, 255, 0, 255}));
    packer.add("streak-notification-wow!", solid(70, 20, {0, 0, 255, 255}));
    // Clear except for its top left pixel, so a repeated edge can be told from the empty space
    // around it.
    Bitmap corner = solid(3, 3, {0, 0, 0, 0});
    corner.setPixel(0, 0, {255, 255, 255, 255});
    packer.add("dot", corner);
    const auto layout = packer.layout();
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->placements.size(), 4u);

    // In the order of the first three pictures added.
    const Pixel colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Rect& p = layout->placements[i];
        // The right and bottom edges of a rectangle lie just past it, hence the - 1: a picture 100
        // wide at x = 2 ends with pixel 101.
        const int l = static_cast<int>(p.x), t = static_cast<int>(p.y), r = static_cast<int>(p.right()) - 1,
                  b = static_cast<int>(p.bottom()) - 1;
        EXPECT_EQ(layout->pixels.pixel(l, t), colours[i]) << i;
        EXPECT_EQ(layout->pixels.pixel(r, b), colours[i]) << i;
        EXPECT_EQ(layout->pixels.pixel(l - 1, t - 1), colours[i]) << "extruded, " << i;
        EXPECT_EQ(layout->pixels.pixel(r + 1, b + 1), colours[i]) << "extruded, " << i;
        for (std::size_t j = 0; j < i; ++j) {
            const Rect& q = layout->placements[j];
            // Two pixels of padding on every side. Because neighbours do not share padding,
            // pictures stay at least 4 pixels apart.
            const Rect padded{q.x - 2, q.y - 2, q.width + 4, q.height + 4};
            EXPECT_TRUE(padded.intersected(Rect{p.x - 2, p.y - 2, p.width + 4, p.height + 4}).empty()) << i << " and " << j;
        }
    }
    EXPECT_EQ(layout->placements[0].width, 100);
    EXPECT_EQ(layout->placements[0].height, 30);
    const Rect& dot = layout->placements[3];
    EXPECT_EQ(layout->pixels.pixel(static_cast<int>(dot.x) - 1, static_cast<int>(dot.y)).a, 255) << "the edge repeats";
    EXPECT_EQ(layout->pixels.pixel(static_cast<int>(dot.x) - 2, static_cast<int>(dot.y)).a, 0) << "then a clear pixel";
}

// Packs the same two pictures with and without trimming. Trimming may cut the empty right and
// bottom parts away but must not move a picture.
TEST(AtlasPacker, ATrimmedAtlasEndsWithItsPictures) {
    const auto packed = [](bool trimmed) {
        AtlasPacker::Options options;
        options.trimmed = trimmed;
        AtlasPacker packer(options);
        packer.add("wide", solid(100, 30, {255, 0, 0, 255}));
        packer.add("small", solid(10, 10, {0, 255, 0, 255}));
        return packer.layout();
    };
    const auto whole = packed(false), trimmed = packed(true);
    ASSERT_TRUE(whole && trimmed);
    EXPECT_EQ(whole->pixels.width(), 128);
    EXPECT_EQ(whole->pixels.height(), 64);
    EXPECT_EQ(trimmed->placements, whole->placements) << "the pictures stay where they were";
    int right = 0, bottom = 0, rowOfRightmost = 0;
    for (const Rect& p : trimmed->placements) {
        // Has to come before the maximum is updated, since it compares with the old one. The row
        // is kept because the last check needs a place where the rightmost picture really is.
        if (static_cast<int>(p.right()) + 2 > right) rowOfRightmost = static_cast<int>(p.y);
        right = std::max(right, static_cast<int>(p.right()) + 2);
        bottom = std::max(bottom, static_cast<int>(p.bottom()) + 2);
    }
    EXPECT_EQ(trimmed->pixels.width(), right) << "up to the padding of the rightmost picture";
    EXPECT_EQ(trimmed->pixels.height(), bottom);
    // right includes 2 pixels of padding, so right - 2 is the first column past the picture, where
    // its edge is repeated.
    EXPECT_EQ(trimmed->pixels.pixel(right - 2, rowOfRightmost).a, 255) << "the extruded edge is kept";
}

TEST(AtlasPacker, PackedRegionsAreNamedTexturesInStageUnits) {
    AtlasPacker packer(AtlasPacker::Options{2, 1, 4096, 2});
    packer.add("a", solid(20, 10, {255, 0, 0, 255}));
    packer.add("b", solid(8, 8, {255, 0, 0, 255}));
    const auto atlas = packer.pack();
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->region("a"));
    // The last option is a scale of 2, so 20 x 10 pixels measure 10 x 5 on the stage.
    EXPECT_EQ(atlas->region("a")->width(), 10);
    EXPECT_EQ(atlas->region("a")->height(), 5);
    EXPECT_EQ(atlas->region("a")->sharedGpu(), atlas->texture()->sharedGpu());
    EXPECT_EQ(atlas->region("missing"), nullptr);
    EXPECT_EQ(atlas->entries()[1].name, "b");
}

TEST(AtlasPacker, PicturesThatDoNotFitGiveNoAtlas) {
    AtlasPacker packer(AtlasPacker::Options{2, 1, 64, 1});
    packer.add("big", solid(40, 40, {0, 0, 0, 255}));
    packer.add("bigger", solid(40, 40, {0, 0, 0, 255}));
    // With its padding each picture takes 44 pixels, and two of them need 88 in one direction,
    // more than the 64 allowed.
    EXPECT_FALSE(packer.pack());
}

}  // namespace
}  // namespace rez
