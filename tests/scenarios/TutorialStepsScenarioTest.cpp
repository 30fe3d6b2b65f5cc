/*
 * Plays a fresh guest's first tutorial game and checks that each hint comes up at its trigger,
 * points at the right spot and gives way to the next step. The tests share one route: get past the
 * countdown, touch the gold-card message away at (10, 10), then wait for the pick-card step before
 * going on. Some hints are reached by real play, while others are raised by dispatching their
 * event straight to the game, so no particular position has to be played out first. Arrows and
 * cards are compared in stage coordinates, where a smaller y is higher up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/controllers/TutorialController.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/TipWidget.hpp"
#include "app/views/common/tutorial/AnimatedArrow.hpp"
#include "app/views/common/tutorial/BlockerTutorial.hpp"
#include "app/views/common/tutorial/GetAllGoldsTutorial.hpp"
#include "app/views/common/tutorial/PickCardTutorial.hpp"
#include "app/views/common/tutorial/RealeasedFirstGoldCardTutorial.hpp"
#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "app/views/common/tutorial/UndoAndJokerTutorial.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/controls/TextField.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "scenarios/TutorialRun.hpp"

namespace rez::test {
namespace {

/// A fresh guest on the way to the first tutorial game.
class FirstGameRun : public TutorialRun {
public:
    using TutorialRun::TutorialRun;

    /// Enters the tutorials and goes on to the first tutorial game until its countdown is over.
    bool reachFirstGame() { return enterTutorials() && table.countdownOver(); }
    /// Where a card of the table lies on the stage, by its middle and its size.
    Rect cardOnStage(int id) const {
        // A card that is not on the table gives a default rectangle instead of a crash, so a wrong
        // id shows up as a failed position check in the caller.
        const auto card = table.card(id);
        if (!card || card->parent() == nullptr) return {};
        // The card's x and y are in its parent's space and mark its middle, so they go through the
        // parent and then half the size comes off. A middle at x 300 with a width of 100 gives a
        // left edge of 250. The size is used as the scene states it, without passing through
        // localToGlobal.
        const Point middle = card->parent()->localToGlobal({card->x(), card->y()});
        const float width = table.view()->scene().cardWidth;
        const float height = table.view()->scene().cardHeight;
        return {middle.x - width / 2, middle.y - height / 2, width, height};
    }
};

// The parameter is the screen, so each TEST_P below runs once for every screen in the
// instantiation.
class TutorialStepsScenarioTest : public ::testing::TestWithParam<TutorialScreen> {};

// Gold cards of the first game, left to right, and the cards that lie over them.
constexpr int GOLD_CARDS[] = {1, 0, 2, 3};

// Follows the real order of the first two steps: the gold-card message with its mask and four
// arrows, then the pick-card words once a touch has put the message away.
TEST_P(TutorialStepsScenarioTest, TheFirstGameShowsItsGoldCardsThenPointsAtThePlayableCards) {
    FirstGameRun run(GetParam());
    ASSERT_TRUE(run.reachFirstGame());
    GameRun& game = *run.game;
    auto* golds = run.awaitShown<GetAllGoldsTutorial>();
    ASSERT_NE(golds, nullptr);
    EXPECT_EQ(run.words(*golds), "Collect all four gold cards to win!");
    game.run(0.3);
    game.picture("tutorial-get-all-golds-" + run.name());

    // Each hole lies on its gold card, each arrow over it, pointing down.
    ASSERT_NE(golds->maskBkg(), nullptr);
    // Asserted rather than expected, because the loop below indexes four arrows.
    ASSERT_EQ(golds->arrows().size(), 4u);
    // Arrow i belongs to GOLD_CARDS[i], so the widget has to keep its arrows in that left-to-right
    // order: arrow 0 goes with card 1, arrow 1 with card 0.
    for (std::size_t i = 0; i < 4; ++i) {
        const Rect gold = run.cardOnStage(GOLD_CARDS[i]);
        const Point arrow = golds->arrows()[i]->localToGlobal({0, 0});
        EXPECT_NEAR(arrow.x, gold.x + gold.width / 2, 2) << "arrow " << i;
        EXPECT_LT(arrow.y, gold.y) << "above the card";
        // With the check before it, this leaves a band one card high: for a card whose top is at
        // 400 and whose height is 120, the arrow's y must lie between 280 and 400.
        EXPECT_GT(arrow.y, gold.y - gold.height) << "close to it";
    }

    // The listener writes to this counter by reference, so it is declared before the Owner and
    // destroyed after it.
    int completions = 0;
    Owner heard;
    game.root().events().listen(heard, TutorialEvent::USUAL_TUTORIAL_COMPLETED, [&] { ++completions; });
    // The two touches are 0.1 s apart: the first ends the step, the second lands while the message
    // is still leaving. Completions must then stand at 1, not 2.
    game.tapAt({10, 10});
    game.run(0.1);
    game.tapAt({10, 10});  // in the fade
    auto* pick = run.awaitShown<PickCardTutorial>();
    ASSERT_NE(pick, nullptr);
    game.run(0.5);
    EXPECT_EQ(completions, 1) << "a touch in the fade does nothing";
    EXPECT_EQ(run.currentStep(), "pickCard");
    EXPECT_EQ(pick->maskBkg(), nullptr) << "the table stays playable";
    EXPECT_EQ(run.words(*pick), "Play a card one higher or one lower than the open card");
    EXPECT_TRUE(run.table.view()->tipWidget()->onStage());
    game.run(0.3);
    game.picture("tutorial-pick-card-" + run.name());
}

// The hint interrupts the pick-card step without ending it, so the test needs that step on screen
// first and looks for it again at the end.
TEST_P(TutorialStepsScenarioTest, TheUndoHintCutsAHoleAroundThePaidUndoButton) {
    FirstGameRun run(GetParam());
    ASSERT_TRUE(run.reachFirstGame());
    GameRun& game = *run.game;
    ASSERT_NE(run.awaitShown<GetAllGoldsTutorial>(), nullptr);
    game.tapAt({10, 10});
    ASSERT_NE(run.awaitShown<PickCardTutorial>(), nullptr);
    // The trigger as the rules raise it on a draw that missed a move.
    game.root().events().dispatch(AppEvent::MOVE_IS_MISSED, CardList{{49}});
    auto* undo = run.awaitShown<UndoAndJokerTutorial>();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(run.words(*undo), "Missed a move? Undo it here!") << "the first part only";
    const Point button = middleOf(*run.table.view()->buyUndoBtn());
    ASSERT_EQ(undo->arrows().size(), 1u);
    const Point arrow = undo->arrows()[0]->localToGlobal({0, 0});
    EXPECT_NEAR(arrow.x, button.x, 2);
    // Together with the check on x, this puts the arrow straight above the button.
    EXPECT_LT(arrow.y, button.y);
    game.run(0.3);
    game.picture("tutorial-undo-" + run.name());
    game.tapAt({10, 10});
    EXPECT_NE(run.awaitShown<PickCardTutorial>(), nullptr) << "the pick-card step comes back after the hint";
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialStepsScenarioTest,
                         ::testing::Values(TutorialScreen{1920, 1080, 160}, TutorialScreen{1024, 768, 132},
                                           TutorialScreen{1136, 640, 326}),
                         tutorialScreenName);

// Plays in two stages: first until no move is left while at least three gold cards remain, which
// brings the second words, then to the last gold card, which completes the step.
TEST(TutorialHintsScenarioTest, PickCardShowsItsSecondPartAfterATouchThatLeavesNoMoveAndCompletesWithTheLastGoldCard) {
    FirstGameRun run({1920, 1080, 160});
    ASSERT_TRUE(run.reachFirstGame());
    GameRun& game = *run.game;
    ASSERT_NE(run.awaitShown<GetAllGoldsTutorial>(), nullptr);
    game.tapAt({10, 10});
    auto* pick = run.awaitShown<PickCardTutorial>();
    ASSERT_NE(pick, nullptr);
    // A reference to the live model, so each read below sees the table as the last touch left it.
    PracticeModel& model = run.table.model();
    // Plays what can be played until nothing can: the first part goes at the first touch, the second comes after.
    bool sawSecondPart = false;
    // The limit of 40 touches keeps a game that never runs out of moves from looping forever; the
    // flag then stays false and fails the check after the loop.
    for (int touches = 0; touches < 40 && !sawSecondPart; ++touches) {
        const std::vector<int> playable = model.getPossibleCardsIds();
        ASSERT_TRUE(playable.empty() ? run.table.tapDraw() : run.table.tapCard(playable.front()));
        // Looked up again after every touch, because a gold-card hint can take the step's place
        // and the earlier pointer may then be out of date.
        pick = run.shown<PickCardTutorial>();
        if (pick == nullptr) continue;  // a gold-card hint has it waiting
        EXPECT_NE(run.words(*pick), "Play a card one higher or one lower than the open card") << "part one went";
        // This has to be checked before the table settles, since settling lets time pass and the
        // moment with no words could be missed. The words are empty right after the touch and
        // present 0.35 s later.
        if (model.getPossibleCardsIds().empty() && model.goldenCardsLeft() >= 3) {
            EXPECT_EQ(run.words(*pick), "") << "not at once";
            game.run(0.35);
            EXPECT_EQ(run.words(*pick), "Keep going: free the gold cards!");
            sawSecondPart = true;
        }
        run.table.settle();
    }
    EXPECT_TRUE(sawSecondPart);
    // The rest of the game, the hints put away as they come; the last gold card completes the step.
    for (int moves = 0; moves < 200 && model.goldenCardsLeft() > 0; ++moves) {
        // Cards are touched only while the pick-card step is up and the first-gold-card hint is
        // not. Otherwise the pass goes to waiting 6 s, which also uses up one of the 200 rounds.
        if (run.shown<RealeasedFirstGoldCardTutorial>() != nullptr || run.shown<PickCardTutorial>() == nullptr) {
            game.run(6);  // the gold-card hints go by themselves
            continue;
        }
        const std::vector<int> playable = model.getPossibleCardsIds();
        // A touch that is not taken ends the loop early, and the assertion on the remaining gold
        // cards then reports it.
        if (playable.empty() ? !run.table.tapDraw() : !run.table.tapCard(playable.front())) break;
        run.table.settle();
    }
    ASSERT_EQ(model.goldenCardsLeft(), 0) << "this order of play no longer frees every gold card of the first layout";
    game.run(1);
    // The step has moved on from "pickCard", which shows that the last gold card completed it
    // without a further touch.
    EXPECT_EQ(run.currentStep(), "displays_your_opponent_gc");
    EXPECT_TRUE(run.table.view()->tipWidget()->conditional());
}

TEST(TutorialHintsScenarioTest, ABlockerHintPointsAtEachCardItsTriggerNames) {
    FirstGameRun run({1920, 1080, 160});
    ASSERT_TRUE(run.reachFirstGame());
    GameRun& game = *run.game;
    ASSERT_NE(run.awaitShown<GetAllGoldsTutorial>(), nullptr);
    game.tapAt({10, 10});
    ASSERT_NE(run.awaitShown<PickCardTutorial>(), nullptr);
    // Three ids go in but 999 has no card on the table, so two arrows are expected and the unknown
    // id is passed over.
    game.root().events().dispatch(TutorialEvent::SHOW_UNLOCK_TUTORIAL, CardList{{45, 48, 999}});
    auto* blocker = run.awaitShown<BlockerTutorial>();
    ASSERT_NE(blocker, nullptr);
    ASSERT_EQ(blocker->arrows().size(), 2u) << "one for each card on the table";
    for (std::size_t i = 0; i < 2; ++i) {
        const Rect card = run.cardOnStage(i == 0 ? 45 : 48);
        const Point arrow = blocker->arrows()[i]->localToGlobal({0, 0});
        EXPECT_NEAR(arrow.x, card.x + card.width / 2, 2);
        // The arrow sits 0.7 of a card's height above its middle. For a card 100 high with its
        // middle at 300 that is 230, which is 20 above its top edge.
        EXPECT_NEAR(arrow.y, card.y + card.height / 2 - 0.7 * card.height, 3);
    }
    EXPECT_EQ(run.words(*blocker), "Play the key to open its lock");
}

TEST(TutorialHintsScenarioTest, ATouchOnTheDrawPileUnderTheFirstGoldCardsWordsPutsThemAwayWithoutDrawing) {
    FirstGameRun run({1920, 1080, 160});
    ASSERT_TRUE(run.reachFirstGame());
    GameRun& game = *run.game;
    ASSERT_NE(run.awaitShown<GetAllGoldsTutorial>(), nullptr);
    game.tapAt({10, 10});
    ASSERT_NE(run.awaitShown<PickCardTutorial>(), nullptr);
    game.root().events().dispatch(TutorialEvent::ON_RELEASED_FIRST_GC);
    auto* released = run.awaitShown<RealeasedFirstGoldCardTutorial>();
    ASSERT_NE(released, nullptr);
    game.run(0.3);
    game.picture("tutorial-released-first-gold-card");
    // Counted before the touch, so that a card drawn by it would show as a difference.
    const std::size_t drawLeft = run.table.model().drawCards().size();
    // Stays empty if the event never comes, so the comparison below fails instead of matching by
    // accident.
    std::optional<std::string> done;
    Owner heard;
    game.root().events().listen(heard, TutorialEvent::CONDITIONAL_TUTORIAL_COMPLETED,
                                [&](const PopupResult& result) { done = result.tutorialKey; });
    // The pile does receive the touch, yet the hint uses it up: it completes the conditional step
    // and the draw pile keeps its size.
    ASSERT_TRUE(run.table.tapDraw());
    game.run(0.5);
    EXPECT_EQ(done, "released_first_gc");
    EXPECT_EQ(run.table.model().drawCards().size(), drawLeft) << "no card drawn";
}

}  // namespace
}  // namespace rez::test
