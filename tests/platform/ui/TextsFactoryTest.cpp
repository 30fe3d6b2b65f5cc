/*
 * Checks the drawn lettering at three levels: the captions packed into two atlases when the
 * component starts, the layered shapes made by the styles, and the textures a view asks for by
 * name. Starting the wired component sets a scale shared by all factories and, once a GPU context
 * exists, draws the captions and adds both atlases. The suite builds that component once, so the
 * tests that only look can share it. Other tests change the shared scale, and the fixture puts it
 * back after each one.
 */
#include "platform/ui/TextsFactory.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "engine/drawing/Shape.hpp"
#include "engine/render/GlContextState.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/support/FakeAssets.hpp"
#include "platform/ui/FixedTexts.hpp"
#include "platform/ui/TextStyles.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"
#include "support/Faces.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

// The captions as screens ask for them, written out here so that a slip in the factory's table shows.
const std::set<std::string> TEXTS_KEYS{"you-won",
                                       "lost",
                                       "tie",
                                       "you-lost",
                                       "your-balance",
                                       "better-luck",
                                       "switcher-on",
                                       "switcher-off",
                                       "sound-txt",
                                       "music-txt",
                                       "notifications-txt",
                                       "help-and-support-txt",
                                       "login-with-fb-txt",
                                       "logout-of-fb-txt",
                                       "resign-txt",
                                       "countdown-start",
                                       "countdown-search",
                                       "countdown-waiting",
                                       "countdown-matched",
                                       "buy-cards-+",
                                       "buy-cards-5",
                                       "buy-coins",
                                       "my-collections",
                                       "connection-error",
                                       "connection-desc",
                                       "level-up",
                                       "get-extra-cards",
                                       "no-more-moves",
                                       "are-you-sure",
                                       "opponent-will-win-if-resign",
                                       "you-will-lose-the-tournament",
                                       "winner",
                                       "do-you-want-to-quit",
                                       "use-button-text",
                                       "buy-button-text",
                                       "purchase-successful-text",
                                       "purchase-failed-text",
                                       "you-successfully-recieved-text",
                                       "there-was-an-error",
                                       "in-purchase-process",
                                       "get-more-coins",
                                       "disconnect-from-fb",
                                       "facebook-title",
                                       "disconnection-text-1-id",
                                       "disconnection-text-2-id",
                                       "disconnection-text-3-id",
                                       "winner!",
                                       "welcome-bonus-title",
                                       "welcome-bonus-share-title",
                                       "welcome-bonus-double-title",
                                       "countdown-1",
                                       "countdown-2",
                                       "countdown-3"};
// Keys are matched exactly, with their spaces and punctuation. Several here are simply the
// caption's words in lower case, such as "invite friends".
const std::set<std::string> EXTENDED_KEYS{"streak-notification-streak!",
                                          "streak-notification-nice!",
                                          "streak-notification-wow!",
                                          "streak-notification-perfect",
                                          "streak-notification-collected!",
                                          "reward!",
                                          "you got a",
                                          "collectible item!",
                                          "gifts!",
                                          "invite friends",
                                          "check other offers"};

/// The component as the game wires it, on a 1920 x 1080 screen (a scale factor of 2).
struct WiredFactory {
    // Only registers the parts; no caption is drawn before start(), which lets a test change the
    // GPU state first.
    WiredFactory() {
        RuntimeFacts facts;
        facts.width = 1920;
        facts.height = 1080;
        facts.dpi = 96;
        // The environment reads the screen facts, which are filled in only in this body, hence the
        // optional member built in place.
        environment.emplace(facts, console);
        container.add<IAssetsManager>("AssetsManager", assets);
        container.add("Environment", *environment);
        container.add(app);
        container.add("TextsFactory", factory);
    }
    void start() { container.start(); }

    EventDispatcher events;
    FrameClock frames;
    // The container takes both references when it is built, so events and frames have to be
    // declared above it.
    WiringContainer container{events, frames};
    ConsoleRecorder console;
    NativeApp app;
    FakeAssets assets;
    std::optional<MobileEnvironmentUtil> environment;
    TextsFactory factory;
};

// A set sorts the names, so the comparison does not depend on packing order. It also hides
// duplicates, which the counts in FixedTextsTest would reveal.
std::set<std::string> keysOf(const TextureAtlas& atlas) {
    const auto names = atlas.names();
    return {names.begin(), names.end()};
}

/// The letters' size in a layer made by the styles: the text under the layer's gradient.
float letterSize(const Shape& layer) {
    const Shape& fill = *layer.children().front();
    return std::get<Shape::Text>(fill.mask()->items().front()).layout->format().size;
}

// Picks a filter of the layer's fill by position; a missing index or another kind of filter
// throws. The result refers into the shape, so the caller has to keep the title alive while using
// it.
const DropShadowFilter& shadowOf(const Shape& layer, std::size_t index) {
    return std::get<DropShadowFilter>(layer.children().front()->filters().at(index));
}

class TextsFactoryTest : public GlTest {
protected:
    // The window and the typefaces come first, because start() draws the captions straight away.
    static void SetUpTestSuite() {
        window();
        registerFaces();
        // Drawing every caption is the slow part: the tests that only look share one build.
        built = std::make_unique<WiredFactory>();
        built->start();
    }
    // Frees the shared build at the end of the suite instead of leaving it to static destruction.
    static void TearDownTestSuite() { built.reset(); }

    void SetUp() override {
        GlTest::SetUp();
        // The scale belongs to the class, not to an instance, so a value left by one test would
        // leak into the next.
        savedScale = TextsFactory::scaleFactor();
    }
    void TearDown() override {
        // A throwaway factory is enough to write the shared scale.
        TextsFactory().setScaleFactor(savedScale);
        GlTest::TearDown();
    }

    // Shared by the whole suite: tests should read it and leave its assets as they are.
    static inline std::unique_ptr<WiredFactory> built;
    double savedScale = 0;
};

TEST_F(TextsFactoryTest, TheWiredComponentPacksEveryCaptionIntoItsAtlasAtTheScreensScale) {
    EXPECT_DOUBLE_EQ(TextsFactory::scaleFactor(), 2);
    auto texts = built->assets.getTextureAtlas("texts-assets");
    auto extended = built->assets.getTextureAtlas("texts-extended-assets");
    ASSERT_TRUE(texts);
    ASSERT_TRUE(extended);
    EXPECT_EQ(keysOf(*texts), TEXTS_KEYS);
    EXPECT_EQ(keysOf(*extended), EXTENDED_KEYS);
    // One call for each atlas, so neither was added twice.
    EXPECT_EQ(built->assets.atlasesAdded, 2);

    // Every picture is as tall as its lines at twice the design size, with room for glows and shadows;
    // the celebrations add a margin of 40 design pixels on each side.
    for (const FixedTexts::Caption& caption : FixedTexts::all()) {
        SCOPED_TRACE(caption.key);
        auto region = (caption.atlas == "texts-assets" ? texts : extended)->find(caption.key);
        ASSERT_TRUE(region);
        const bool celebration =
            caption.style == FixedTexts::Style::Celebration || caption.style == FixedTexts::Style::Collectible;
        // 40 design pixels on two sides at a scale of 2 make 160 pixels.
        const double margin = celebration ? 160 : 0;
        // A caption has one line more than it has line breaks.
        const double lines = 1 + static_cast<double>(std::count(caption.words.begin(), caption.words.end(), '\n'));
        const double letters = caption.size * 2;
        EXPECT_GE(region->height() - margin, letters * lines);
        // The upper bound leaves 0.6 of the letter size per line plus 40 pixels for spacing and
        // effects. A one-line caption of size 20 has letters of 40, so its height must lie between
        // 40 and 104, or between 200 and 264 with the celebration margin.
        EXPECT_LE(region->height() - margin, letters * lines * 1.6 + 40);
        EXPECT_GE(region->width() - margin, letters * 0.4);
        // The margin is not taken off here: the whole picture has to fit the screen's width.
        EXPECT_LE(region->width(), 1920);
    }
}

TEST_F(TextsFactoryTest, CelebrationsCarryAWhollyTransparentMargin) {
    auto extended = built->assets.getTextureAtlas("texts-extended-assets");
    ASSERT_TRUE(extended);
    // Reads the pixels from the bitmap behind the atlas texture, so nothing has to be rendered and
    // read back.
    const auto& pixels = *extended->baseTexture()->sharedGpu()->bitmap();
    for (const char* key : {"streak-notification-perfect", "you got a"}) {
        SCOPED_TRACE(key);
        const Rect region = extended->find(key)->pixelRegion();
        const int left = static_cast<int>(region.x), top = static_cast<int>(region.y);
        // The region's right and bottom edges are exclusive, so the last column and row lie one
        // pixel before them: a region at x 10 and 100 wide spans columns 10 to 109.
        const int right = static_cast<int>(region.right()) - 1, bottom = static_cast<int>(region.bottom()) - 1;
        int opaqueOnRim = 0, opaqueInside = 0;
        // A pixel counts as soon as its alpha is above 0, so even the faintest end of a glow on
        // the rim fails the test. Corners are counted twice, which does not matter when the sum
        // must be 0.
        for (int x = left; x <= right; ++x) opaqueOnRim += (pixels.pixel(x, top).a > 0) + (pixels.pixel(x, bottom).a > 0);
        for (int y = top; y <= bottom; ++y) opaqueOnRim += (pixels.pixel(left, y).a > 0) + (pixels.pixel(right, y).a > 0);
        // The middle row must hold something, or an empty picture would pass the rim check.
        for (int x = left; x <= right; ++x) opaqueInside += pixels.pixel(x, (top + bottom) / 2).a > 0;
        EXPECT_EQ(opaqueOnRim, 0);
        EXPECT_GT(opaqueInside, 0);
    }
}

TEST_F(TextsFactoryTest, WithoutAGpuContextTheCaptionsWaitForTheFirstOneAndLaterOnesAddNothing) {
    // The context has to be marked as gone before start(), or the captions would be drawn there
    // and then.
    GlContextState::contextDestroyed();
    WiredFactory late;
    late.start();
    EXPECT_FALSE(late.assets.getTextureAtlas("texts-assets"));
    EXPECT_EQ(late.assets.atlasesAdded, 0);

    // The state is restored before the event goes out, because the factory draws only when a
    // context is there. The checks above are EXPECT and not ASSERT, so a failure cannot return
    // early and leave the context marked as gone for later tests.
    GlContextState::contextCreated();
    late.app.contextRecreated();
    EXPECT_TRUE(late.assets.getTextureAtlas("texts-assets"));
    EXPECT_TRUE(late.assets.getTextureAtlas("texts-extended-assets"));
    // A second event finds the atlases already made, so the count stays at 2.
    late.app.contextRecreated();
    EXPECT_EQ(late.assets.atlasesAdded, 2);
}

TEST_F(TextsFactoryTest, LengthsAreCutToWholePixelsExceptTheShopTitlesFrontShadow) {
    // Expected values for one scale. A design length of 1 is multiplied by the scale and then cut
    // towards zero: 0.8 gives 0 and 1.5 gives 1. Only shopFrontShadow keeps the fraction.
    struct Case {
        double scale;
        float winnerBackOffset, frontShadow, shopFrontShadow, plateBackOffset, figureOffsetAt24;
    };
    for (const Case c : {Case{0.8, 0, 0, 0.8f, 0, 0}, Case{1.5, 1, 1, 1.5f, 1, 1}, Case{1.0, 1, 1, 1, 1, 0}}) {
        SCOPED_TRACE(c.scale);
        const TextStyles styles(c.scale);
        auto winner = styles.gold("Winner!", 40, TextStyles::GOLD_WINNER);
        // Child 0 is the back layer, shifted down by the cut length; child 1 is the front layer,
        // whose second filter is the shadow being measured.
        EXPECT_FLOAT_EQ(winner->children()[0]->y(), c.winnerBackOffset);
        EXPECT_FLOAT_EQ(shadowOf(*winner->children()[1], 1).distance, c.frontShadow);
        auto shop = styles.goldShop("Gifts!", 42);
        EXPECT_FLOAT_EQ(shadowOf(*shop->children()[1], 1).distance, c.shopFrontShadow);
        EXPECT_FLOAT_EQ(styles.plate("Tie", 40)->children()[0]->y(), c.plateBackOffset);
        // 2 x 24 / 50 = 0.96 design pixels: 0 below a scale of about 1.04.
        auto figure = styles.goldFigure("120", 24, 0x06327A, 3, TextAlign::Left, 0);
        // At 1.5 the offset is 0.96 x 1.5 = 1.44, cut to 1; at 1.0 it is 0.96, cut to 0.
        EXPECT_FLOAT_EQ(figure->children()[0]->y(), c.figureOffsetAt24);
        EXPECT_FLOAT_EQ(shadowOf(*figure->children()[0], 0).alpha, 1) << "a shade above 1 is fully opaque";
    }
}

TEST_F(TextsFactoryTest, TheOfferLinkIsDashedAlongTheFootOfItsLettersToTheirEnd) {
    // A scale of 1.5 keeps the stroke and the line's height off whole pixels, where a cut would show.
    const TextStyles styles(1.5);
    auto offer = styles.underlinedOffer("Check other offers", 18);
    ASSERT_EQ(offer->children().size(), 2u);
    const Rect letters = offer->children()[0]->bounds();
    const Shape& underline = *offer->children()[1];
    // The line sits one stroke above the foot of the letters' bounds. One design pixel stays 1.5
    // here; a cut would make it 1.
    EXPECT_FLOAT_EQ(underline.y(), letters.height - 1.5f);

    // A dash a thirtieth of the width (cut to whole pixels) apart, each half as long, the last ending
    // within a sixtieth past the letters.
    const float width = letters.width, period = std::trunc(width / 30), dash = width / 60;
    const auto& dashes = underline.items();
    // Dashes are counted by where they end: one more fits while its end is no further than a
    // dash's length past the letters. For a width of 200, 203.33 / 6 gives 33 dashes, the last
    // ending at 198; for 209, 212.48 / 6 gives 35, the last ending at 210, just past the letters.
    ASSERT_EQ(dashes.size(), static_cast<std::size_t>(std::floor((width + dash) / period)));
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        const auto& line = std::get<Shape::Line>(dashes[i]);
        EXPECT_FLOAT_EQ(line.to.x, period * static_cast<float>(i + 1));
        // Start and end are computed separately in floats, so their difference is compared with a
        // tolerance.
        EXPECT_NEAR(line.to.x - line.from.x, dash, 1e-3);
        EXPECT_FLOAT_EQ(line.stroke.thickness, 1.5f);
        EXPECT_EQ(line.stroke.color, 0xFFF880u);
    }
    // The line also reaches the end of the letters: less than one period is left bare.
    EXPECT_GT(std::get<Shape::Line>(dashes.back()).to.x, width - period);
}

TEST_F(TextsFactoryTest, TitlesTakeTheSharedScaleUnlessTheyAreGivenOneOfTheirOwn) {
    TextsFactory view("popup", nullptr);
    // NaN takes the place of a scale that is not yet known; the letters must then come out at
    // their plain size of 42.
    view.setScaleFactor(std::nan(""));
    EXPECT_FLOAT_EQ(letterSize(*view.createNativeTitleGold("Daily Bonus", 42, 1)->children()[1]), 42)
        << "before the scale is known, 1 is 1";
    view.setScaleFactor(1.5);
    struct Case {
        double fontSize, pSf;
        float letters;
    };
    // A pSf of 1 means the shared scale, so 42 x 1.5 = 63 and 60 x 1.5 = 90. Any other value
    // replaces it: with 2 the letters are 42 x 2 = 84, not 126.
    for (const Case c : {Case{42, 1, 63}, Case{42, 2, 84}, Case{60, 1, 90}}) {
        SCOPED_TRACE(c.pSf);
        EXPECT_FLOAT_EQ(letterSize(*view.createNativeTitleGold("Daily Bonus", c.fontSize, c.pSf)->children()[1]), c.letters);
    }
    // A header is measured by its own argument alone.
    const auto header = view.createHeaderText("Loading...", 1);
    // Doubling the shared scale must leave the header's height alone, even though its argument is
    // the same 1 that makes a title take the shared scale.
    view.setScaleFactor(3);
    EXPECT_EQ(view.createHeaderText("Loading...", 1)->height(), header->height());
}

TEST_F(TextsFactoryTest, AViewsTitlesAreNewTexturesRecordedUnderTheView) {
    TextsFactory().setScaleFactor(1);
    FakeAssets assets;
    // The factory is given a plain pointer to the assets, which are declared first and so outlive
    // it.
    TextsFactory view("lobby", &assets);
    auto first = view.createMediumTextGold("+250");
    auto second = view.createMediumTextGold("+250");
    auto price = view.createOrangeGradientedFigure("-500 Coins", 24);
    auto title = view.createPopupTitleGold("Store");
    auto loss = view.createLossMessage("Lost!");
    // The same words asked for twice give two textures, not a cached one, so each can be released
    // without touching the other.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->width(), second->width());
    ASSERT_TRUE(loss->texture());
    // The 80 is the margin of 40 on two sides, at a scale of 1.
    EXPECT_GT(loss->width(), 80 * 1 + 85) << "the loss drawing keeps the celebrations' margin";

    std::vector<std::string> keys;
    for (const auto& record : assets.dynamicAssets["lobby"]) keys.push_back(record->key());
    // Records keep the order of the calls, and equal texts give equal keys, so a key does not
    // identify a single record.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Viewtoken: lobby createMediumTextGold +250", "Viewtoken: lobby createMediumTextGold +250",
                        "Viewtoken: lobby createOrangeGradientedFigure -500 Coins", "Viewtoken: lobby createPopupTitleGold Store",
                        "Viewtoken: lobby createLossMessage Lost!"}));
    // Clearing the view releases its textures even though the test still holds pointers to them.
    assets.removeAssets("lobby");
    EXPECT_TRUE(first->released());
    EXPECT_TRUE(loss->texture()->released());

    // With neither a view nor an asset manager the texture is still drawn; there is just nowhere
    // to record it, so its release is up to the caller.
    TextsFactory loose(std::nullopt, nullptr);
    auto figure = loose.createOrangeGradientedFigure("7", 30);
    EXPECT_FALSE(figure->released());
    EXPECT_GT(figure->height(), 30);
}

// A plain TEST without the GL fixture, as it reads only the caption table and draws nothing.
TEST(FixedTextsTest, KeysFollowTheWordsWhereScreensFormThemSo) {
    EXPECT_EQ(FixedTexts::lowerCase("Invite Friends"), "invite friends");
    // The apostrophe takes several bytes in UTF-8; they have to pass through unchanged while the
    // letters around them are lowered.
    EXPECT_EQ(FixedTexts::lowerCase("You\u2019ll WIN 5!"), "you\u2019ll win 5!");
    std::size_t inTexts = 0;
    for (const auto& caption : FixedTexts::all()) inTexts += caption.atlas == "texts-assets";
    EXPECT_EQ(inTexts, 53u);
    // The 11 captions beyond the 53 are those of the extended atlas. Counting table rows catches a
    // repeated key, which the set comparisons above cannot see.
    EXPECT_EQ(FixedTexts::all().size(), 64u);
}

}  // namespace
}  // namespace rez::test
