/*
 * Plays shipped tutorial spreads on the real game table and checks how its tutorial helper dims
 * the screen, what it lifts above the dim, and how each lifted piece gets back to its old place. A
 * test deals through play(), raises a tutorial event, then completes a step or a hint, lets a
 * flight land or removes the table, and reads the display tree after each move. The current step
 * lives in the fixture's fake tutorial, which the handler set up by play() moves on. The drawn dim
 * pictures are also checked pixel by pixel on their own, and a parameterised test takes a picture
 * at three screen sizes.
 */
#include "app/views/common/tutorial/TutorialGameScreenHelper.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/match/MatchFakes.hpp"
#include "app/views/common/gamescreen/CardForUserWidget.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/tutorial/TutorialDimPictures.hpp"
#include "app/views/game/GameTableRig.hpp"
#include "app/views/game/cards/GoldCard.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "platform/enums/TutorialViewClass.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/ui/MaskedSprite.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::test {
namespace {

using Steps = TutorialsEnum;
using Helper = TutorialGameScreenHelper;

/// A shipped tutorial spread from the source tree.
rules::Spread shippedSpread(const std::string& file) {
    // A missing variable is recorded as a failure, but the function goes on: it returns a value,
    // and the fatal ASSERT macros work only in functions returning void. The path then falls back
    // to the current folder, so no path is built from a null pointer.
    const char* source = std::getenv("REZ_SOURCE_DIR");
    EXPECT_NE(source, nullptr) << "REZ_SOURCE_DIR names the source tree";
    std::ifstream in(std::filesystem::path(source != nullptr ? source : ".") / "assets" / "spreads" / file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rules::SpreadReading reading = rules::readSpread(text);
    EXPECT_TRUE(reading) << file;
    // The spread is taken out only after a successful reading. A failed one gives an empty spread,
    // with the failure already recorded under the file's name.
    return reading ? std::move(*reading.spread) : rules::Spread{};
}

/// The real table in a tutorial game, with the tutorials' current step set by the test. A step completed moves
/// the current step on while the completion is being raised, after the table heard it, as the controller does.
class TutorialGameScreenHelperTest : public GameTableRig {
protected:
    explicit TutorialGameScreenHelperTest(int width = 1920, int height = 1080) : GameTableRig(width, height) {}

    void wire() override {
        GameTableRig::wire();
        container.add("TutorialController", tutorial);
    }
    void SetUp() override {
        GameTableRig::SetUp();
        match.mode = "tutorial";
        tutorial.on = true;
    }
    /// The table of a tutorial game dealt with its spread, both players shown.
    void play(const std::string& spread, const TutorialsEnum* step, bool opponent) {
        // Set before the table is built and dealt, so whatever looks at the current step on the
        // way already finds the one under test.
        tutorial.current = step;
        // A table that went took the cards' pictures with it.
        events.dispatch(AssetsEvent::GAME_SCREEN_ASSETS_LOADED);
        buildTable();
        table->setGameHolderVisible(true);
        table->setPlayersWidgetsVisible(true);
        if (opponent) table->addOpponentProfileWidget();
        table->userProfileDisplay()->setAvatar(player("/face.png", 3));
        dealt(shippedSpread(spread));
        // Registered after the table is built, so that it runs behind the table's own listeners:
        // they hear the completion while the finished step is still current, and only then does
        // the current step become `_next`.
        events.listen(watcher, TutorialEvent::USUAL_TUTORIAL_COMPLETED, [this] { tutorial.current = _next; });
    }
    /// The shown step is done and the controller moves on to `next`; a frame later the table has looked.
    void completeStep(const TutorialsEnum* next) {
        // Stored before the dispatch, because the handler from play() reads it while the event is
        // being raised.
        _next = next;
        events.dispatch(TutorialEvent::USUAL_TUTORIAL_COMPLETED, PopupResult{});
        advance(0.05);
    }
    // Ends the conditional hint shown by `view`; the descriptor's address in the result tells one
    // hint from another. No time passes here, so what a test expects right after this call has to
    // happen within the dispatch.
    void completeHint(const ClassDescriptor& view) {
        PopupResult result;
        result.popup = &view;
        events.dispatch(TutorialEvent::CONDITIONAL_TUTORIAL_COMPLETED, result);
    }

    Helper& helper() const { return *table->tutorialHelper(); }
    /// A picture the helper drew is kept with the table's run-time textures, to be freed with the table.
    bool keptAsRunTimeTexture(std::string_view key) {
        const auto& kept = assets.dynamicAssets[table->viewToken()];
        return std::any_of(kept.begin(), kept.end(), [&](const auto& asset) { return asset->key() == key; });
    }
    Container& mainLayer() const { return views.layer(ViewManager::MAIN_LAYER); }
    /// The dim on the main layer, if one shows.
    Container* shownDim() const {
        // Null both when the helper holds no dim and when the one it holds is not on the main
        // layer, so a test need not tell the two apart. Comparing two results shows whether a dim
        // was kept or replaced.
        Container* dim = helper().dimLayer().get();
        return dim != nullptr && dim->parent() == &mainLayer() ? dim : nullptr;
    }
    /// The dims on the main layer, shown or forgotten: all it holds but the table's settings button.
    int dimsOnMainLayer() const {
        // Counted on the layer itself and not through the helper, so a dim that the helper no
        // longer points to still counts.
        int dims = 0;
        for (const auto& child : mainLayer().children()) {
            if (child.get() != table->settingsBtn().get()) ++dims;
        }
        return dims;
    }
    UserProfileWidget& own() const { return *table->userProfileDisplay(); }
    UserProfileWidget& opponent() const { return *table->opponentProfileDisplay(); }
    const Container& motions() const { return *table->scene().motionsLayer; }
    const Container& gameHolder() const { return *table->scene().gameHolder; }
    // The cast to a reference throws when the id belongs to another kind of card, so a wrong id
    // ends the test at once.
    GoldCard& gold(int id) const { return dynamic_cast<GoldCard&>(card(id)); }
    /// The shelf lies in the table just below the game layer, as it was made.
    bool shelfBack(const UserProfileWidget& shelf) const {
        // Both have to be children of the table, next to each other: a shelf at 3 needs the game
        // layer at 4. A shelf still on the dim has no index in the table and gives false.
        const auto shelfAt = table->childIndex(&shelf);
        const auto gameAt = table->childIndex(&gameHolder());
        return shelfAt && gameAt && *shelfAt + 1 == *gameAt;
    }
    // Being the last child matters as much as the parent, since the last child is drawn on top.
    // The parent is checked first, which also guarantees that the holder has a last child to look
    // at.
    bool motionsBack() const { return motions().parent() == &gameHolder() && gameHolder().children().back().get() == &motions(); }
    /// The box of a gold card on the screen, as the helper measures it.
    Rect box(int id) const {
        // The size is cut to whole pixels first, and the corner is then worked out from the cut
        // size and cut as well. A box 77 wide around x = 100 starts at 61.5, so at 61. The order
        // counts, because the tests compare this box with the helper's picture exactly.
        const float cw = static_cast<float>(static_cast<int>(Helper::BOX_WIDTH * environment->scaleFactor()));
        const float ch = static_cast<float>(static_cast<int>(Helper::BOX_HEIGHT * environment->scaleFactor()));
        const Point centre = onScreen(id);
        return {static_cast<float>(static_cast<int>(centre.x - cw / 2)), static_cast<float>(static_cast<int>(centre.y - ch / 2)),
                cw, ch};
    }

    FakeMatchTutorial tutorial;

private:
    // The step that the handler in play() makes current at the next completion; null until
    // completeStep() sets it, and null again if that is what it is given.
    const TutorialsEnum* _next = nullptr;
};

TEST_F(TutorialGameScreenHelperTest, TheFirstGoldCardDimsTheTableOnceAndTheLandingOfItsFlightPutsEverythingBack) {
    play("tutorial-1.json", &Steps::PICK_CARD_TUTORIAL, false);
    table->moveUserGoldenCard(0, false);
    events.dispatch(TutorialEvent::ON_RELEASED_FIRST_GC);
    Container* dim = shownDim();
    ASSERT_NE(dim, nullptr);
    EXPECT_FALSE(dim->touchable()) << "the table beneath is still played";
    EXPECT_EQ(own().parent(), dim);
    EXPECT_EQ(motions().parent(), dim);
    // The card is not hung on the dim itself: it stays in the motions layer, which is lifted as a
    // whole with whatever flies in it.
    EXPECT_EQ(gold(0).parent(), &motions()) << "the freed card flies above the dim";
    // Every later move that leaves one gold card raises it again: it dims once.
    events.dispatch(TutorialEvent::ON_RELEASED_FIRST_GC);
    EXPECT_EQ(shownDim(), dim);

    advance(2.55);
    // No step or hint has been completed up to here, so an emptied callback and a shelf back in
    // the table can only come from the flight's end.
    EXPECT_FALSE(helper().destroyDimLayerCallBack()) << "the card has landed";
    EXPECT_TRUE(shelfBack(own()));
    EXPECT_TRUE(motionsBack());
    EXPECT_TRUE(own().slot(0)->raised()) << "the slot it landed on";
    EXPECT_EQ(own().avatar(), match.userAvatar());
    // The pieces are back at once, but the dim itself is given another 0.3 seconds before the
    // layer has to be empty of it.
    advance(0.3);
    EXPECT_EQ(dimsOnMainLayer(), 0);
    // The hint's view, completed now, has nothing left to put back.
    completeHint(TutorialViewClass::REALEASED_FIRST_GOLD_CARD_TUTORIAL);
    EXPECT_TRUE(shelfBack(own()));
    // The earlier dim is gone by now, so this is not the case of a dim still showing: the helper
    // has to remember that it has already dimmed for this event.
    events.dispatch(TutorialEvent::ON_RELEASED_FIRST_GC);
    EXPECT_EQ(shownDim(), nullptr) << "a replay in the same table is not dimmed again";
}

// Starts from the full dim of the first gold card, so it covers the replacement of one dim by
// another as well as the shape of the new one. Pieces already lifted have to end up on the new
// dim, not on the one taken away.
TEST_F(TutorialGameScreenHelperTest, OneGoldCardToGoReplacesTheDimWithAHoleOverGoldCardOneUntilItsHintIsDone) {
    play("tutorial-1.json", &Steps::PICK_CARD_TUTORIAL, false);
    own().activateCards(true);
    events.dispatch(TutorialEvent::ON_RELEASED_FIRST_GC);
    Container* first = shownDim();
    events.dispatch(TutorialEvent::ON_ONE_MORE_GC_TO_GO);
    Container* dim = shownDim();
    ASSERT_NE(dim, nullptr);
    EXPECT_NE(dim, first);
    EXPECT_EQ(first->parent(), nullptr) << "the full dim gave way";
    EXPECT_EQ(own().parent(), dim) << "lifted again";
    EXPECT_TRUE(own().slot(0)->raised()) << "built again up there, with its slot";
    EXPECT_EQ(motions().parent(), dim);

    // Quads around the card's box, and the box's picture over it: together they cover the screen once.
    const Rect hole = box(1);
    // The dim's first child holds the shading alone. The lifted shelf and motions layer are
    // children of the dim beside it and so stay out of the sum below.
    const auto& parts = static_cast<const Container*>(dim->childAt(0))->children();
    // A gap between the parts would make the sum too small and an overlap, which would look
    // darker, too large. On the default screen it has to be exactly 1920 × 1080 = 2073600.
    double area = 0;
    const Image* picture = nullptr;
    for (const auto& part : parts) {
        const Rect bounds = part->bounds(dim);
        area += static_cast<double>(bounds.width) * bounds.height;
        EXPECT_FALSE(part->touchable());
        // The cast gives null for a plain quad, so this picks out the one part that carries a
        // drawn picture.
        if (auto* image = dynamic_cast<const Image*>(part.get())) picture = image;
    }
    EXPECT_DOUBLE_EQ(area, static_cast<double>(screenWidth) * screenHeight);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bounds(dim), hole);
    EXPECT_TRUE(keptAsRunTimeTexture(Helper::CARD_DIM_KEY));

    completeHint(TutorialViewClass::BLOCKER_TUTORIAL);
    EXPECT_EQ(shownDim(), dim) << "another hint's end leaves it";
    completeHint(TutorialViewClass::ONE_MORE_GOLD_CARD_TO_GO_TUTORIAL);
    EXPECT_TRUE(shelfBack(own()));
    EXPECT_TRUE(own().slot(0)->raised());
    EXPECT_TRUE(motionsBack());
    advance(0.3);
    EXPECT_EQ(dimsOnMainLayer(), 0);
}

// Runs the same dim along two routes of steps. In both, the first completed step leaves the dim
// standing and the second takes it away, whether that is the streak step or the one after it.
TEST_F(TutorialGameScreenHelperTest, TheOpponentsFirstGoldCardGlowsAboveTheDimUntilTheStepsReachTheStreakOrPassIt) {
    // The streak step may be switched off: the steps then go straight past it.
    for (const auto& path :
         {std::vector<const TutorialsEnum*>{&Steps::FTUE2_YOUR_OPPONENT_PLAYING_SAME_GAME, &Steps::FTUE2_USE_THE_STREAKMETER},
          std::vector<const TutorialsEnum*>{&Steps::FTUE2_YOUR_OPPONENT_PLAYING_SAME_GAME,
                                            &Steps::FTUE2_EARN_XP_POINTS_AND_AWARDS}}) {
        SCOPED_TRACE(path.back()->toString());
        play("tutorial-2.json", &Steps::FTUE2_YOUR_OPPONENT_COLLECTED_GC, true);
        events.dispatch(TutorialEvent::ON_FAKE_MATCHING_OPPONENT_COLLECTED_GC);
        table->moveOpponentGoldenCard(2, false);
        Container* dim = shownDim();
        ASSERT_NE(dim, nullptr);
        EXPECT_FALSE(dim->touchable());
        const std::shared_ptr<MaskedSprite> glows = helper().glowSprite();
        ASSERT_TRUE(glows);
        // The addresses are taken while the lights hang in the masked sprite, listed from its
        // lowest child up. Comparing addresses later proves that the same objects went back under
        // the card, not new ones.
        const std::vector<const DisplayObject*> lights{gold(2).outlineRed().get(), gold(2).glowRed().get(),
                                                       gold(2).glowPurple().get()};
        for (std::size_t i = 0; i < lights.size(); ++i) EXPECT_EQ(glows->childAt(i), lights[i]) << i;
        // Read while the light is inside the sprite, so this is its lifted position; once back
        // under the card it has to lie further left by `shift`.
        const Point glowAt{gold(2).glowRed()->x(), gold(2).glowRed()->y()};
        EXPECT_EQ(opponent().parent(), dim);
        EXPECT_EQ(motions().parent(), dim) << "the ghost flies above the dim";
        EXPECT_TRUE(keptAsRunTimeTexture(Helper::GLOW_MASK_KEY));

        completeStep(path[0]);
        EXPECT_EQ(shownDim(), dim) << "the dim outlives the step that showed it";
        completeStep(path[1]);
        EXPECT_FALSE(helper().glowSprite());
        // Back under the card: the purple light lowest, then the red light, then the outline.
        for (std::size_t i = 0; i < lights.size(); ++i) {
            // The order turns round on the way back: with three lights, child 0 of the card is
            // lights[2], the purple one, and child 2 is lights[0], the outline.
            EXPECT_EQ(gold(2).childAt(i), lights[lights.size() - 1 - i]) << "back under the card";
        }
        // Each term is cut to a whole number before they are added, which is not the same as
        // cutting the sum. At a scale of 1.5 the second term adds 1, and at any scale below 1 it
        // adds nothing.
        const float shift = static_cast<float>(static_cast<int>(Helper::GLOW_SHIFT * environment->scaleFactor()) +
                                               static_cast<int>(environment->scaleFactor()));
        EXPECT_FLOAT_EQ(gold(2).glowRed()->x(), glowAt.x - shift);
        EXPECT_TRUE(shelfBack(opponent()));
        EXPECT_TRUE(motionsBack());
        EXPECT_TRUE(opponent().slot(0)->raised());
        EXPECT_TRUE(opponent().slot(0)->redOutline()->visible()) << "the opponent took it first";
        advance(0.3);
        EXPECT_EQ(dimsOnMainLayer(), 0);

        // The player's second gold card: the opponent's shelf shows both of its cards.
        events.dispatch(TutorialEvent::ON_FAKE_MATCHING_PLAYER_COLLECT_SECOND_GOLD_CARD);
        EXPECT_TRUE(opponent().slot(1)->raised());
        EXPECT_FALSE(opponent().slot(1)->redOutline()->visible());
        // The table goes and the release pool is drained inside the loop, because the next pass
        // builds another table in the same rig.
        table->removeFromParent();
        ReleasePool::drain();
    }
}

// The longer route passes the step after the meter, which must keep the meter lifted; the shorter
// one goes straight to the joker step. Reaching the joker is what ends the dim in both.
TEST_F(TutorialGameScreenHelperTest, TheStreakMeterStaysLiftedUntilTheStepsReachTheJoker) {
    for (const auto& path :
         {std::vector<const TutorialsEnum*>{&Steps::FTUE2_EARN_XP_POINTS_AND_AWARDS, &Steps::FTUE2_PLAY_JOKER_AS_ANY_CARD},
          std::vector<const TutorialsEnum*>{&Steps::FTUE2_PLAY_JOKER_AS_ANY_CARD}}) {
        SCOPED_TRACE(path.size());
        play("tutorial-2.json", &Steps::FTUE2_USE_THE_STREAKMETER, true);
        table->streakMeter()->setVisible(true);
        events.dispatch(TutorialEvent::ON_FAKE_MATCHING_START_STREAK_TUTORIAL);
        Container* dim = shownDim();
        ASSERT_NE(dim, nullptr);
        // The other dims are untouchable as a whole. This one has to take touches for the meter's
        // sake, so only its shading, the first child, lets them by.
        EXPECT_TRUE(dim->touchable()) << "the meter keeps its own touches";
        EXPECT_FALSE(dim->childAt(0)->touchable());
        EXPECT_EQ(table->streakMeter()->parent(), dim);
        EXPECT_EQ(motions().parent(), &gameHolder());
        completeStep(path[0]);
        if (path.size() == 2) {
            EXPECT_EQ(table->streakMeter()->parent(), dim) << "the step after the meter speaks of it too";
            completeStep(path[1]);
        }
        EXPECT_EQ(table->streakMeter()->parent(), &gameHolder());
        // The meter returns as the last child, above the motions layer that never left the holder.
        // motionsBack() would therefore be false here and is not asked.
        EXPECT_EQ(gameHolder().children().back(), table->streakMeter());
        advance(0.3);
        EXPECT_EQ(dimsOnMainLayer(), 0);
        table->removeFromParent();
        ReleasePool::drain();
    }
}

TEST_F(TutorialGameScreenHelperTest, AMatchWithoutTutorialsNeverDims) {
    // SetUp() has switched the tutorials on, so this has to come before play() builds the table.
    tutorial.on = false;
    play("tutorial-1.json", nullptr, false);
    events.dispatch(TutorialEvent::ON_RELEASED_FIRST_GC);
    events.dispatch(TutorialEvent::ON_ONE_MORE_GC_TO_GO);
    EXPECT_EQ(helper().dimLayer(), nullptr);
    EXPECT_EQ(own().parent(), table.get());
}

// Each case raises a dim and then removes the table without completing anything, so the clean-up
// cannot lean on a step or a hint ever ending.
TEST_F(TutorialGameScreenHelperTest, LeavingTheTableTakesEveryDimAwayWhateverTheStepsStillWaitFor) {
    struct Case {
        const char* spread;
        const TutorialsEnum* step;
        const Event<>* trigger;
    };
    for (const Case& c :
         {Case{"tutorial-1.json", &Steps::PICK_CARD_TUTORIAL, &TutorialEvent::ON_ONE_MORE_GC_TO_GO},
          Case{"tutorial-2.json", &Steps::FTUE2_YOUR_OPPONENT_COLLECTED_GC,
               &TutorialEvent::ON_FAKE_MATCHING_OPPONENT_COLLECTED_GC},
          Case{"tutorial-2.json", &Steps::FTUE2_USE_THE_STREAKMETER, &TutorialEvent::ON_FAKE_MATCHING_START_STREAK_TUTORIAL}}) {
        SCOPED_TRACE(c.trigger->name);
        play(c.spread, c.step, true);
        events.dispatch(*c.trigger);
        ASSERT_NE(shownDim(), nullptr);
        // Back on the step's message: it never completes, and the player leaves the table.
        table->removeFromParent();
        // Checked before any time passes: leaving has to take the dim away at once, with no 0.3
        // seconds of grace. The second that follows lets work still scheduled run with the table
        // already gone.
        EXPECT_EQ(dimsOnMainLayer(), 0);
        advance(1);
        ReleasePool::drain();
    }
}

TEST(TutorialDimPicturesTest, TheCardBoxIsOpenButForItsCornersAndTheCardsOverIt) {
    // The box has columns 0 to 77 and rows 0 to 117, and one card lies over it from (40, 40) on.
    // Column 39 is thus the last open one beside that card, while (60, 80) falls on it.
    const Bitmap dim = TutorialDimPictures::cardBoxDim(78, 118, 10, {{40, 40}}, 100, 10);
    ASSERT_EQ(dim.width(), 78);
    ASSERT_EQ(dim.height(), 118);
    EXPECT_EQ(dim.pixel(0, 0), (Bitmap::Pixel{0, 0, 0, 255})) << "a rounded corner";
    EXPECT_EQ(dim.pixel(77, 117).a, 255) << "under the card over it";
    EXPECT_EQ(dim.pixel(20, 20).a, 0) << "the gold card shows";
    EXPECT_EQ(dim.pixel(39, 80).a, 0) << "left of the card over it";
    EXPECT_EQ(dim.pixel(60, 80).a, 255);

    // The card's rectangle reaches from 30 to 30 + 77 = 107 across and from 30 to 30 + 117 = 147
    // down. The point (130, 160) is past both ends and must be empty, while (137, 10) lies above
    // the card and (10, 177) left of it.
    const Bitmap mask = TutorialDimPictures::glowMask(138, 178, 90, 61, Rect{30, 30, 77, 117}, 10);
    EXPECT_EQ(mask.pixel(137, 10).a, 255) << "above the card";
    EXPECT_EQ(mask.pixel(10, 177).a, 255) << "left of the card";
    EXPECT_EQ(mask.pixel(90, 120).a, 255) << "on the card";
    EXPECT_EQ(mask.pixel(130, 160).a, 0) << "right of and below it, where other cards lie";
}

// One screen size to draw at; the name goes into both the picture's file name and the test's name.
struct Screen {
    int width;
    int height;
    const char* name;
};

class TutorialDimPictureTest : public TutorialGameScreenHelperTest, public ::testing::WithParamInterface<Screen> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already be
    // used here to size the rig.
    TutorialDimPictureTest() : TutorialGameScreenHelperTest(GetParam().width, GetParam().height) {}
};

TEST_P(TutorialDimPictureTest, GoldCardOne) {
    play("tutorial-1.json", &Steps::PICK_CARD_TUTORIAL, false);
    own().activateCards(true);
    own().activateCards(true);
    events.dispatch(TutorialEvent::ON_ONE_MORE_GC_TO_GO);
    advance(0.3);
    picture(std::string("tutorial-1-gold-card-1-dim-") + GetParam().name);
}

// The last argument names each test by changing the character at index 4, so "1920x1080" becomes
// "1920_1080". That fits widths of four digits only: "800x600" would turn into "800x_00".
INSTANTIATE_TEST_SUITE_P(Screens, TutorialDimPictureTest,
                         ::testing::Values(Screen{1920, 1080, "1920x1080"}, Screen{1024, 768, "1024x768"},
                                           Screen{1136, 640, "1136x640"}),
                         [](const auto& info) { return std::string(info.param.name).replace(4, 1, "_"); });

}  // namespace
}  // namespace rez::test
