/*
 * Renders overlapping squares and reads back single pixels to check the arithmetic of each blend
 * mode, and then how a container's mode reaches its children. Colours are premultiplied by alpha
 * before they are combined.
 */
#include <gtest/gtest.h>

#include "engine/display/Quad.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using BlendModeTest = GlTest;

TEST_F(BlendModeTest, EachModeCombinesAHalfTransparentGreyWithWhatLiesBelow) {
    // Below: (64, 128, 192), opaque. Above: grey 128 at alpha 0.5, premultiplied to 64.
    struct Case {
        BlendMode mode;
        Bitmap::Pixel expected;
    };
    // For red, Normal gives 64 + 64 x 0.5 = 96 and Multiply gives 64 x 64 / 255 + 32 = 48. For
    // blue, Add reaches 64 + 192 = 256 and stops at 255.
    const Case cases[] = {
        {BlendMode::Normal, {96, 128, 160, 255}},   // above + below x (1 - alpha)
        {BlendMode::None, {64, 64, 64, 0}},         // above replaces below, alpha included
        {BlendMode::Add, {128, 192, 255, 255}},     // above + below, saturating
        {BlendMode::Multiply, {48, 96, 144, 255}},  // above x below + below x (1 - alpha)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The squares of the previous case would otherwise still lie below this one's.
        stage->removeChildren();
        stage->addChild(std::make_shared<Quad>(64, 64, 0x4080C0));
        auto above = std::make_shared<Quad>(32, 32, 0x808080);
        above->setAlpha(0.5f);
        above->setBlendMode(c.mode);
        stage->addChild(above);
        const Bitmap::Pixel p = renderStage().pixel(8, 8);
        EXPECT_NEAR(p.r, c.expected.r, 2);
        EXPECT_NEAR(p.g, c.expected.g, 2);
        EXPECT_NEAR(p.b, c.expected.b, 2);
    }
}

TEST_F(BlendModeTest, ChildrenInheritTheirParentsModeUnlessTheyHaveTheirOwn) {
    stage->addChild(std::make_shared<Quad>(64, 64, 0x404040));
    auto group = std::make_shared<Container>();
    group->setBlendMode(BlendMode::Add);
    auto inheriting = std::make_shared<Quad>(16, 16, 0x404040);
    auto own = std::make_shared<Quad>(16, 16, 0x404040);
    own->setPosition(32, 0);
    own->setBlendMode(BlendMode::Normal);
    group->addChild(inheriting);
    group->addChild(own);
    stage->addChild(group);
    Bitmap pixels = renderStage();
    // The first child takes Add from the group: 64 + 64 = 128. The second is opaque and Normal, so
    // it simply covers the background with 64.
    EXPECT_NEAR(pixels.pixel(8, 8).r, 128, 2);
    EXPECT_NEAR(pixels.pixel(40, 8).r, 64, 2);
}

}  // namespace
}  // namespace rez::test
