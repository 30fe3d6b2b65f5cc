/*
 * Checks the helpers behind labels and display trees: shortening numbers, durations and names,
 * choosing a font face, swapping a label's texture, and walking or disposing a tree. The text
 * helpers are tested through tables of input and expected output. The tree tests build small
 * containers and then look at order, ownership and which textures were released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/utils/common/GuiUtil.hpp"

namespace rez {
namespace {

TEST(GuiUtil, BalancesAreAbbreviatedWithCutFractions) {
    struct Case {
        double number;
        double limit;
        const char* text;
    };
    // K keeps one decimal, M two and T three, and the rest is cut: 999999 gives 999.9K, not 1M. An
    // exact multiple has no decimals, so 1000 is 1K but 1050 is 1.0K. T starts at 1000000000.
    // Numbers under the limit are only grouped, and -500 stays whole although its limit is 100.
    // Small halves round upwards: 2.5 gives 3 and -2.5 gives -2.
    const Case cases[] = {
        {999, 1000, "999"},           {1000, 1000, "1K"},       {1050, 1000, "1.0K"},         {1234, 1000, "1.2K"},
        {999999, 1000, "999.9K"},     {1000000, 1000, "1M"},    {1001000, 1000, "1.00M"},     {1234567, 1000, "1.23M"},
        {999999999, 1000, "999.99M"}, {1000000000, 1000, "1T"}, {2147483647, 1000, "2.147T"}, {1234567890123, 1000, "1,234.567T"},
        {-1234567, 1000, "-1.23M"},   {1500.5, 1000, "1.5K"},   {123456, 1000000, "123,456"}, {-500, 100, "-500"},
        {-2.5, 1000, "-2"},           {2.5, 1000, "3"},
    };
    for (const Case& c : cases) EXPECT_EQ(GuiUtil::roundNumberWithSymbols(c.number, c.limit), c.text) << c.number;
}

TEST(GuiUtil, NumbersAreGroupedAndCut) {
    const std::pair<std::int64_t, const char*> grouped[] = {
        {0, "0"},        {7, "7"},          {100, "100"},           {999, "999"},
        {1000, "1,000"}, {12345, "12,345"}, {1234567, "1,234,567"}, {-1234, "-1,234"}};
    for (const auto& [number, text] : grouped) EXPECT_EQ(GuiUtil::commaNum(number), text);

    struct Cut {
        double number;
        int digits;
        const char* text;
    };
    // Digits are cut towards zero, so 2.999 gives 2.9 and -1.25 gives -1.2. A whole number gets no
    // decimals, but a fraction keeps its trailing zeros, as in 0.300.
    const Cut cuts[] = {{3.14159, 2, "3.14"}, {2.999, 1, "2.9"},       {5, 2, "5"},
                        {-1.25, 1, "-1.2"},   {0.1 + 0.2, 3, "0.300"}, {7.5, 0, "7"}};
    for (const Cut& c : cuts) EXPECT_EQ(GuiUtil::formatDecimalNumber(c.number, c.digits), c.text) << c.number;
}

TEST(GuiUtil, DurationsLeaveOutZeroPartsUnlessATimerNeedsTheMinutes) {
    struct Case {
        std::uint32_t seconds;
        bool colons;
        GuiUtil::ZeroMinutes minutes;
        const char* text;
    };
    constexpr auto DROPPED = GuiUtil::ZeroMinutes::Dropped;
    constexpr auto WRITTEN = GuiUtil::ZeroMinutes::WrittenAfterHours;
    // Seconds are padded to two digits once a larger part stands before them; minutes never are,
    // so 3725 reads 1:2:05. Without hours, zero minutes are left out under either setting, and 5
    // stays 5.
    const Case cases[] = {
        {45, false, DROPPED, "45 Sec "},
        {60, false, DROPPED, "1 Min 00 Sec "},
        {125, false, DROPPED, "2 Min 05 Sec "},
        {3605, false, DROPPED, "1 Hours 05 Sec "},
        {7322, false, DROPPED, "2 Hours 2 Min 02 Sec "},
        {45, true, DROPPED, "45"},
        {125, true, DROPPED, "2:05"},
        {3725, true, DROPPED, "1:2:05"},
        {86399, true, DROPPED, "23:59:59"},
        // The free-coins timer: one hour and five seconds must not read as 65 seconds.
        {3605, true, WRITTEN, "1:0:05"},
        {65, true, WRITTEN, "1:05"},
        {7200, true, WRITTEN, "2:0:00"},
        {3725, true, WRITTEN, "1:2:05"},
        {5, true, WRITTEN, "5"},
    };
    for (const Case& c : cases) {
        const std::string text = c.colons ? GuiUtil::convertTimerHMS(c.seconds, ":", ":", "", c.minutes)
                                          : GuiUtil::convertTimerHMS(c.seconds, " Hours ", " Min ", " Sec ", c.minutes);
        EXPECT_EQ(text, c.text) << c.seconds;
    }
    // Without the last argument zero minutes are dropped, so 3605 and 65 seconds both read 1:05.
    // Callers that show hours with colons must ask for the minutes.
    EXPECT_EQ(GuiUtil::convertTimerHMS(3605, ":", ":", ""), GuiUtil::convertTimerHMS(65, ":", ":", ""));
}

TEST(GuiUtil, NamesAreCutAtTheFirstBlankAndTrimmed) {
    EXPECT_EQ(GuiUtil::formatStrToSpace("Anna Maria Lopez"), "Anna");
    // The cut comes at the first blank with no trimming before it, so a leading blank leaves
    // nothing.
    EXPECT_EQ(GuiUtil::formatStrToSpace(" Anna"), "");
    EXPECT_EQ(GuiUtil::formatStrToSpace(""), "");
    EXPECT_EQ(GuiUtil::formatStrToSpace("Solo"), "Solo");
    EXPECT_EQ(GuiUtil::trim(" \t Anna Maria\r\n"), "Anna Maria");
    EXPECT_EQ(GuiUtil::trim("   "), "");
}

TEST(GuiUtil, NamesOutsideLatinAndCyrillicAskForTheFallbackFace) {
    // Digits, common signs and even an empty name stay with the normal face, as do the Ukrainian Ї
    // and the Russian ё.
    for (const char* name : {"Player", "Игрок", "Їжак", "объём", "Ace_99!", "", "№1 `\"~{}?<>|\\"})
        EXPECT_FALSE(GuiUtil::isNotLaninAndNotCyrillic(name)) << name;
    // One character outside the set is enough, as in a name that is mostly Latin. A tab, the
    // letter Ґ and a byte that is not valid UTF-8 count as outside too.
    for (const char* name : {"Γιώργος", "Ali علي", "王", "a\tb", "Ann 😀", "Ґанна", "\xFF"})
        EXPECT_TRUE(GuiUtil::isNotLaninAndNotCyrillic(name)) << name;
}

std::shared_ptr<Texture> textureOf(int width, int height) {
    return Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(width, height)));
}

TEST(GuiUtil, ARedrawnLabelSwapsItsTextureAndComesOnTop) {
    Container parent;
    // With no image passed in, one is made for the texture and returned; later calls pass it back
    // to be reused.
    auto image = GuiUtil::updateTextTexture(nullptr, parent, textureOf(10, 4));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 10);
    // Put above the label on purpose, so that the next update has to move the label to reach the
    // top again.
    parent.addChild(std::make_shared<Container>());

    // Holds on to the old texture, so that its release can be checked after the image has let go
    // of it.
    const std::shared_ptr<Texture> first = image->texture();
    const auto same = GuiUtil::updateTextTexture(image, parent, textureOf(20, 8));
    EXPECT_EQ(same, image);
    EXPECT_TRUE(first->released());
    EXPECT_FALSE(image->texture()->released());
    EXPECT_EQ(image->width(), 20);
    EXPECT_EQ(image->height(), 8);
    EXPECT_EQ(parent.childAt(parent.numChildren() - 1), image.get());
}

TEST(GuiUtil, TheTreeIsWalkedDepthFirstEvenWhenTheOperationChangesIt) {
    auto root = std::make_shared<Container>();
    auto a = std::make_shared<Container>();
    auto b = std::make_shared<Container>();
    root->setName("root");
    a->setName("a");
    b->setName("b");
    for (const char* name : {"a1", "a2"}) {
        auto leaf = std::make_shared<Image>(nullptr);
        leaf->setName(name);
        a->addChild(leaf);
    }
    root->addChild(a);
    root->addChild(b);

    std::vector<std::string> visited;
    GuiUtil::processForAllChildrenTree(*root, [&](DisplayObject& object) {
        visited.push_back(object.name());
        // Empties the container while its first child is being visited. The second child must
        // still have its turn, so the walk has to go by the children as they were before the
        // operation ran.
        if (object.name() == "a1") a->removeChildren();
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));
}

TEST(GuiUtil, DisposingATreeReleasesItsOwnPicturesButLeavesAnAtlasWhole) {
    auto texture = [] { return Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(8, 8))); };
    auto own = texture();
    auto atlas = texture();
    auto panel = texture();
    auto root = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    auto label = std::make_shared<Image>(own);
    // Only a region of the atlas is used here. Other pictures may share the atlas, so disposing
    // the icon must leave it usable, unlike the label's and the frame's textures, which they own
    // whole.
    auto icon = std::make_shared<Image>(Texture::region(atlas, Rect{0, 0, 4, 4}));
    auto frame = std::make_shared<NineSlice>(panel, Rect{2, 2, 4, 4});
    root->addChild(label);
    root->addChild(inner);
    inner->addChild(icon);
    inner->addChild(frame);

    GuiUtil::disposeAllChildrenTree(*root);
    EXPECT_TRUE(label->disposed());
    EXPECT_TRUE(icon->disposed());
    EXPECT_TRUE(frame->disposed());
    // Only the pictures are disposed; the containers between them remain and are left to their
    // owner.
    EXPECT_FALSE(inner->disposed()) << "containers stay";
    EXPECT_TRUE(own->released());
    EXPECT_TRUE(panel->released());
    EXPECT_FALSE(atlas->released()) << "a region releases nothing of its atlas";
}

}  // namespace
}  // namespace rez
