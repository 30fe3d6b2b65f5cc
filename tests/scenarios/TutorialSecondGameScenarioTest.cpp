#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/controllers/TutorialController.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/CardForUserWidget.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/TipWidget.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/popups/game/SecondFTUECountdownPopup.hpp"
#include "app/views/common/tutorial/AnimatedArrow.hpp"
#include "app/views/common/tutorial/EarnXpPointsAndAwardsTutorial.hpp"
#include "app/views/common/tutorial/OnFakeBotCollectFirstGoldCard.hpp"
#include "app/views/common/tutorial/OpponentWidgetTutorial.hpp"
#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "app/views/common/tutorial/TutorialGameScreenHelper.hpp"
#include "app/views/common/tutorial/UseJokerInStreakTutorial.hpp"
#include "app/views/common/tutorial/UseStrekMeterTutorial.hpp"
#include "app/views/common/tutorial/YourOpponentPlayingSameGameTutorial.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/controls/TextField.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "scenarios/TutorialRun.hpp"

namespace rez::test {
namespace {

/// The bot is asked for 5 s after the countdown is queued, found a second later, and the count takes 4 s more.
constexpr double SECOND_COUNTDOWN_SECONDS = 15;

/// A fresh guest who has won the first tutorial game and plays the second.
class SecondGameRun : public TutorialRun {
public:
    using TutorialRun::TutorialRun;

    /// Enters the tutorials with the first game's steps done and goes to the second game until its countdown is over.
    bool reachSecondGame() {
        if (!enterTutorials({"getAllGoldsFirstGame", "pickCard"})) return false;
        if (!game->runUntil([&] { return table.view() != nullptr; })) return false;
        // The second game's own countdown waits for the made-up opponent, deals and counts down.
        if (!game->runUntil([&] { return table.popupIs(SecondFTUECountdownPopup::CLASS); }, 7)) return false;
        return game->runUntil([&] { return table.view()->playing() && !table.popupIs(SecondFTUECountdownPopup::CLASS); },
                              SECOND_COUNTDOWN_SECONDS);
    }
    /// Plays the next move as the hint arrows point: a playable layout card, else the draw pile; then lets it land.
    bool playNext() {
        const std::vector<int> playable = table.model().getPossibleCardsIds();
        const bool touched = playable.empty() ? table.tapDraw() : table.tapCard(playable.front());
        table.settle();
        return touched;
    }
    /// Plays on until `done`, touching only the table; false after `moves` moves.
    template <class Done>
    bool playUntil(Done done, int moves = 60) {
        for (int i = 0; i < moves; ++i) {
            if (done()) return true;
            if (!playNext()) return false;
        }
        return done();
    }
};

class TutorialSecondGameScenarioTest : public ::testing::TestWithParam<TutorialScreen> {};

TEST_P(TutorialSecondGameScenarioTest, TheStepsPointAtTheOpponentTheStreakMeterAndTheJoker) {
    SecondGameRun run(GetParam());
    ASSERT_TRUE(run.reachSecondGame());
    GameRun& game = *run.game;
    GameScreenView& table = *run.table.view();

    // The opponent's shelf, copied above the dim where the table's own stands, empty, with the bot on it.
    auto* opponent = run.awaitShown<OpponentWidgetTutorial>();
    ASSERT_NE(opponent, nullptr);
    game.run(0.3);
    ASSERT_TRUE(opponent->shelf());
    const UserProfileWidget& shelf = *table.opponentProfileDisplay();
    const Point copy = opponent->shelf()->parent()->localToGlobal({opponent->shelf()->x(), opponent->shelf()->y()});
    const Point own = shelf.parent()->localToGlobal({shelf.x(), shelf.y()});
    EXPECT_NEAR(copy.x, own.x, 1) << "right over the table's own shelf";
    EXPECT_NEAR(copy.y, own.y, 1);
    EXPECT_EQ(opponent->shelf()->avatar(), game.root().container().get<MatchManager>("MatchManager").opponentAvatar());
    ASSERT_EQ(opponent->arrows().size(), 1u);
    const Point pointer = opponent->arrows()[0]->localToGlobal({0, 0});
    EXPECT_LT(pointer.x, copy.x) << "pointing at it from its left";
    EXPECT_NEAR(pointer.y, middleOf(*opponent->shelf()->slot(0)).y, 0.5 * opponent->shelf()->slot(0)->height());
    EXPECT_TRUE(table.tipWidget()->conditional());
    game.picture("tutorial-2-opponent-" + run.name());
    game.tapAt({10, 10});

    // Card 53: the opponent takes gold card 2, which shows through the helper's dim, and the words follow.
    auto* collected = run.awaitShown<OnFakeBotCollectFirstGoldCard>(0.5);
    if (collected == nullptr) {
        ASSERT_TRUE(run.playUntil([&] { return run.shown<OnFakeBotCollectFirstGoldCard>() != nullptr; }));
        collected = run.shown<OnFakeBotCollectFirstGoldCard>();
    }
    game.run(0.3);
    const TutorialGameScreenHelper& helper = *table.tutorialHelper();
    ASSERT_TRUE(helper.glowSprite());
    EXPECT_EQ(table.opponentProfileDisplay()->parent(), helper.dimLayer().get());
    game.picture("tutorial-2-opponent-collected-" + run.name());
    ASSERT_TRUE(run.playNext());
    ASSERT_NE(run.awaitShown<YourOpponentPlayingSameGameTutorial>(), nullptr);
    EXPECT_TRUE(helper.glowSprite()) << "the dim stays for the next word";

    // Cards 42 or 43 start the streak step: the meter lifted, the arrow on it, the words above.
    ASSERT_TRUE(run.playUntil([&] { return run.shown<UseStrekMeterTutorial>() != nullptr; }));
    EXPECT_FALSE(helper.glowSprite());
    auto* streak = run.shown<UseStrekMeterTutorial>();
    game.run(0.3);
    const Point meter = middleOf(*table.streakMeter());
    EXPECT_EQ(table.streakMeter()->parent(), helper.dimLayer().get());
    ASSERT_EQ(streak->arrows().size(), 1u);
    const Point arrow = streak->arrows()[0]->localToGlobal({0, 0});
    EXPECT_NEAR(arrow.x, meter.x, 0.1 * table.streakMeter()->width());
    EXPECT_LT(arrow.y, meter.y);
    EXPECT_EQ(streak->nextTutorialKey(), "earn_xp_points_and_awards");
    const Rect words = streak->dialogBox()->bounds(streak->stage());
    EXPECT_LE(words.x + words.width, static_cast<float>(run.device.width)) << "the words stay on the screen";
    EXPECT_LT(words.y + words.height, arrow.y);
    game.picture("tutorial-2-streak-" + run.name());
    game.tapAt({10, 10});
    ASSERT_NE(run.awaitShown<EarnXpPointsAndAwardsTutorial>(), nullptr);
    EXPECT_EQ(table.streakMeter()->parent(), helper.dimLayer().get()) << "the next word speaks of it too";
    game.tapAt({10, 10});
    game.run(0.5);
    EXPECT_NE(table.streakMeter()->parent(), helper.dimLayer().get());

    // Card 48 brings the free joker: a copy pulses over the dim, the real button hides.
    ASSERT_TRUE(run.playUntil([&] {
        auto* joker = run.shown<UseJokerInStreakTutorial>();
        return joker != nullptr && joker->fakeJoker() != nullptr;
    }));
    auto* joker = run.shown<UseJokerInStreakTutorial>();
    const std::shared_ptr<BuyJokerButton> real = table.buyJokerBtn();
    EXPECT_FALSE(real->visible());
    EXPECT_TRUE(joker->fakeJoker()->isFree());
    game.run(0.3);
    const Point fake = joker->localToGlobal({joker->fakeJoker()->x(), joker->fakeJoker()->y()});
    const Point place = real->parent()->localToGlobal({real->x(), real->y()});
    EXPECT_NEAR(fake.x, place.x, 2);
    EXPECT_NEAR(fake.y, place.y, 2);
    ASSERT_EQ(joker->arrows().size(), 1u);
    EXPECT_NEAR(joker->arrows()[0]->localToGlobal({0, 0}).x, fake.x, 0.2 * real->width());
    game.picture("tutorial-2-joker-" + run.name());
    game.tapAt({10, 10});
    game.run(0.3);
    EXPECT_EQ(run.shown<UseJokerInStreakTutorial>(), joker) << "only the copy ends the step";

    // Its press is the real button's: the joker goes onto the pile once, and the button shows again, spent.
    int jokersDrawn = 0;
    Owner heard;
    game.root().events().listen(heard, AppEvent::DRAW_JOKER, [&] { ++jokersDrawn; });
    const std::size_t pileBefore = run.table.model().pileCards().size();
    ASSERT_TRUE(game.tap(*joker->fakeJoker()));
    EXPECT_TRUE(real->visible());
    EXPECT_TRUE(real->greyedOut()) << "shown again, spent";
    game.run(1);
    EXPECT_EQ(jokersDrawn, 1);
    EXPECT_EQ(run.table.model().pileCards().size(), pileBefore + 1);
    EXPECT_EQ(run.currentStep(), "playButton");
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialSecondGameScenarioTest,
                         ::testing::Values(TutorialScreen{1920, 1080, 160}, TutorialScreen{1024, 768, 132},
                                           TutorialScreen{1136, 640, 326}),
                         tutorialScreenName);

TEST(TutorialJokerScenarioTest, BackOnTheJokerStepLeavesTheRealButtonShowing) {
    SecondGameRun run({1920, 1080, 160});
    ASSERT_TRUE(run.reachSecondGame());
    GameRun& game = *run.game;
    // Every step as it comes: the messages by a touch, the table by the arrows, until the joker is offered.
    ASSERT_TRUE(run.playUntil(
        [&] {
            if (auto* joker = run.shown<UseJokerInStreakTutorial>()) return joker->fakeJoker() != nullptr;
            if (run.shown<OpponentWidgetTutorial>() != nullptr || run.shown<UseStrekMeterTutorial>() != nullptr ||
                run.shown<EarnXpPointsAndAwardsTutorial>() != nullptr) {
                game.tapAt({10, 10});
                game.run(0.5);
            }
            return false;
        },
        80));
    const std::shared_ptr<BuyJokerButton> real = run.table.view()->buyJokerBtn();
    EXPECT_FALSE(real->visible());
    game.pressBack();
    game.run(0.5);
    EXPECT_EQ(run.shown<UseJokerInStreakTutorial>(), nullptr);
    EXPECT_TRUE(real->visible()) << "the player can still reach the joker";
    EXPECT_EQ(run.currentStep(), "play_joker_as_any_card") << "the step was not done";
}

}  // namespace
}  // namespace rez::test
