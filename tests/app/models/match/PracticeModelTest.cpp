/*
 * Plays practice matches from start to end against fake services: spread files are written to a
 * temporary folder, start() has the config manager read them, layout() picks one of them and
 * startMatch() opens the table. Moves, draws, purchases and clock steps then go through the model,
 * and the events and records gathered by the fakes are compared with what the match should have
 * raised. Files must be on disk before start(), since the spreads under test are the ones found at
 * that point. The tutorial fake steers which spread is picked and which scripted answers a card
 * gets. One smaller fixture reads the spreads from the source tree instead.
 */
#include "app/models/match/PracticeModel.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "app/models/match/MatchFakes.hpp"
#include "app/models/match/MobilePracticeConfigManager.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "rules/SpreadDocument.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

// These ids are matched against session.spreadId, which comes from the spread's url and not from
// its storage key: a file stored as tutorial-2 with a url ending in
// spread_571653f4216fc820ac59ad85.json is known by the long id.
constexpr const char* FIRST_TUTORIAL_SPREAD = "555d7af0d793280ba48db1bb";
constexpr const char* SECOND_TUTORIAL_SPREAD = "571653f4216fc820ac59ad85";

/// Four gold cards under card 4; card 5 is free and fits the pile; ids of the second tutorial's script are
/// free layout cards too.
test::SpreadBuilder scriptSpread(const std::string& url) {
    test::SpreadBuilder builder;
    // The draw card added last opens the pile, so 33 lies there at the start and 31 is the first
    // card doPile() takes. The last check of the scripted test depends on this order.
    builder.draw(32, "h-8").draw(31, "s-5").draw(33, "c-0");
    // Taking 61 frees gold card 0 and taking 62 frees 1 and 2, so after both moves three of the
    // four are in. Card 63 keeps gold card 3 covered, and the match stays open.
    builder.gold(0).gold(1).gold(2).gold(3).layout(61, "d-9", {0}).layout(62, "d-10", {1, 2}).layout(63, "d-11", {3});
    for (const int id : {42, 43, 45, 47, 48, 49, 53}) builder.layout(id, "h-1");
    return builder.url(url);
}

/// One move frees all four gold cards; without it the player is stuck at once after drawing.
test::SpreadBuilder winnable(const std::string& url, int drawCards = 1) {
    // Card 20 is added after the loop so that it opens the pile. The parameter therefore counts
    // the cards still to be drawn: with 0 the draw pile is empty from the first move on.
    test::SpreadBuilder builder;
    for (int i = 0; i < drawCards; ++i) builder.draw(10 + i, "s-6");
    builder.draw(20, "c-0").gold(0).gold(1).gold(2).gold(3).layout(4, "h-1", {0, 1, 2, 3}).layout(5, "d-1").layout(6, "s-9");
    return builder.url(url);
}

// Each test calls start() itself, after storing its files. Calling it from the fixture would have
// the config manager read an empty folder.
class PracticeModelTest : public test::MatchTest {
protected:
    PracticeModelTest() {
        _container.add(_folders);
        _container.add("PracticeConfigManager", config);
        _container.add("PracticeModel", practice);
    }

    /// Writes a stored spread file by its key.
    void store(std::string_view key, const std::string& text) {
        // The key becomes the file name, so tutorial-1 is looked up as
        // assets/spreads/tutorial-1.json below the application folder.
        const auto path = _app.path() / "assets" / "spreads" / (std::string(key) + ".json");
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete when start() reads it.
        std::ofstream(path) << text;
    }
    void store(std::string_view key, const test::SpreadBuilder& builder) {
        store(key, rules::spreadDocumentText(builder.build()));
    }
    /// Every key holds a spread that names its key.
    void storeAll() {
        for (const std::string_view key : MobilePracticeConfigManager::EMBEDDED_SPREAD_KEYS) {
            // Only the part after the last "spread_" in the url becomes the spread id, so a key
            // that itself starts with "spread_" is counted in the tests without that prefix.
            store(key, winnable("https://host/" + std::string(key) + "/spread_" + std::string(key) + ".json"));
        }
    }
    /// Reads a spread and starts its match.
    std::optional<rules::Spread> begin() {
        auto spread = practice.layout();
        // layout() may find nothing to play, and then no match is started. Callers assert on the
        // result before they make a move.
        if (spread) practice.startMatch(session.place);
        return spread;
    }
    std::vector<std::string> tail(std::size_t count) const {
        const auto& names = heard.names;
        // The count is cut to the number of names heard. With one name and a count of 2 the range
        // starts at the first name, so the comparison fails cleanly instead of reading before the
        // list.
        return {names.end() - static_cast<std::ptrdiff_t>(std::min(count, names.size())), names.end()};
    }

    // Members are built in the order of their declaration, and _folders reads _app.path(), so the
    // temporary folder has to come first. It serves as both folders here.
    test::TempFolder _app;
    AppFolders _folders{_app.path(), _app.path()};
    MobilePracticeConfigManager config;
    PracticeModel practice;
};

TEST_F(PracticeModelTest, ReadsTheStoredSpreadsInOrderAndLeavesOutWhatCannotBePlayed) {
    storeAll();
    // Three different faults are planted: a missing file, JSON that breaks off, and a card id used
    // by both a draw card and a layout card. Eight keys less these three leave five spreads, and
    // each fault logs one error.
    std::filesystem::remove(_app.path() / "assets/spreads/spread_555c8ab6d79328257cccc566.json");
    store("spread_555da01dd7932803f4308aaa", "{\"draw_pile_cards\": [");
    store("spread_555dc325d7932803f4308aaf", winnable("u").draw(5, "h-3"));  // id 5 twice
    test::LogRecorder log;
    start();
    ASSERT_EQ(config.layouts().size(), 5U);
    EXPECT_NE(config.layouts()[0].url.find("tutorial-1"), std::string::npos);
    EXPECT_NE(config.layouts()[2].url.find("555d7af0"), std::string::npos) << "key order, the bad ones left out";
    EXPECT_EQ(log.count("ERROR"), 3U) << log.all();
    EXPECT_TRUE(log.contains("used twice")) << log.all();
    // Bad files do not hold up the start: practice is still reported ready, and just once.
    EXPECT_EQ(session.practiceReady, 1);
}

/// The spreads the game ships, read from the source tree, which lays them out as the application folder does.
class ShippedSpreadsTest : public test::MatchTest {
protected:
    ShippedSpreadsTest() {
        const char* source = std::getenv("REZ_SOURCE_DIR");
        // Without the variable the working directory has to be the source tree. The second folder
        // is a temporary one, so only the spreads' side points at the sources.
        _folders.emplace(source != nullptr ? source : ".", _storage.path());
        _container.add(*_folders);
        _container.add("PracticeConfigManager", config);
        _container.add("PracticeModel", practice);
    }

    test::TempFolder _storage;
    // Optional because the source path is worked out in the constructor body. It has to be filled
    // before the container is given a reference to it.
    std::optional<AppFolders> _folders;
    MobilePracticeConfigManager config;
    PracticeModel practice;
};

TEST_F(ShippedSpreadsTest, AllEightAreReadAndEachTutorialGameFindsItsOwn) {
    test::LogRecorder log;
    start();
    EXPECT_EQ(config.layouts().size(), MobilePracticeConfigManager::EMBEDDED_SPREAD_KEYS.size()) << log.all();
    EXPECT_EQ(log.count("ERROR"), 0U) << log.all();
    tutorial.on = true;
    // For both tutorial games the spread is found by the id the tutorial names, so the shipped
    // files must carry these ids in their urls.
    for (const auto& [step, spread] : {std::pair{0, FIRST_TUTORIAL_SPREAD}, std::pair{2, SECOND_TUTORIAL_SPREAD}}) {
        tutorial.sortingId = step;
        tutorial.spreadId = spread;
        ASSERT_TRUE(practice.layout());
        EXPECT_EQ(session.spreadId, spread);
        // The three places are added up because dealing moves cards between them; the sum holds
        // wherever a card lies.
        EXPECT_EQ(practice.layoutCards().size() + practice.drawCards().size() + practice.pileCards().size(), 56U);
        EXPECT_GE(practice.highestCardId(), 56) << "no joker takes a card's id";
    }
}

TEST_F(PracticeModelTest, ChoosesAmongAllStoredSpreadsTheFirstAndLastHalfAsOften) {
    storeAll();
    start();
    std::map<std::string, int> chosen;
    // Six inner spreads get a full share and the two at the ends half a share, seven shares in
    // all. Over 7000 picks that makes 1000 for an inner spread and 500 for an end one. The
    // tolerances are about five standard deviations wide (roughly 21 and 29 picks), so chance
    // alone hardly breaks them.
    for (int i = 0; i < 7000; ++i) {
        ASSERT_TRUE(practice.layout());
        ++chosen[session.spreadId.value_or("none")];
    }
    // Asserted before the lookups below, because operator[] would add a missing id with a count of
    // 0.
    ASSERT_EQ(chosen.size(), 8U);
    EXPECT_NEAR(chosen["tutorial-1"], 500, 120);
    EXPECT_NEAR(chosen["571653f4216fc820ac59ad85"], 500, 120);
    EXPECT_NEAR(chosen["555da01dd7932803f4308aaa"], 1000, 150);
    EXPECT_NE(practice.layoutCards().front(), config.layouts().front().layoutCards.front()) << "a copy is played";
}

TEST_F(PracticeModelTest, TutorialGamesPlayTheTutorialSpreadsUntilTheyAreDone) {
    store("tutorial-1", winnable(std::string("https://h/spread_") + FIRST_TUTORIAL_SPREAD + ".json"));
    store("tutorial-2", winnable(std::string("https://h/spread_") + SECOND_TUTORIAL_SPREAD + ".json"));
    start();
    tutorial.on = true;
    tutorial.sortingId = 2;
    tutorial.spreadId = SECOND_TUTORIAL_SPREAD;
    // Repeated because a random pick between two spreads could hit the right one once by luck.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(practice.layout());
        EXPECT_EQ(session.spreadId, SECOND_TUTORIAL_SPREAD);
    }
    // The tutorial is still switched on and still names a spread; the step number alone brings the
    // random choice back. With two spreads the chance that 40 picks miss one of them is about 2 in
    // 2^40.
    tutorial.sortingId = 8;
    std::map<std::string, int> chosen;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(practice.layout());
        ++chosen[session.spreadId.value_or("none")];
    }
    EXPECT_EQ(chosen.size(), 2U) << "random once the tutorial games are over";

    // Back at a tutorial step, an id that matches no stored spread ends in the lobby. There is no
    // fallback to a random spread, though two are stored.
    tutorial.sortingId = 1;
    tutorial.spreadId = "missing";
    EXPECT_FALSE(practice.layout());
    EXPECT_EQ(heard.count("back to lobby"), 1) << "nothing to play";
}

TEST_F(PracticeModelTest, NoStoredSpreadSendsThePlayerBackToTheLobby) {
    start();
    EXPECT_FALSE(practice.layout());
    EXPECT_EQ(heard.count("back to lobby"), 1);
}

TEST_F(PracticeModelTest, AllFourGoldCardsWinWithoutAResultRecord) {
    storeAll();
    start();
    ASSERT_TRUE(begin());
    // Card 5 covers no gold card, so this move must not win. Card 4 is then accepted although h-1
    // does not follow d-1: moveCard() takes the card it is given, and whether it fits is not
    // tested here.
    practice.moveCard(5);
    EXPECT_EQ(heard.count("user wins"), 0);
    practice.moveCard(4);
    EXPECT_EQ(tail(2), (std::vector<std::string>{"match completed", "user wins"}));
    ASSERT_EQ(heard.wins.size(), 1U);
    // A practice win carries no end data, so listeners of this event have to cope with null.
    EXPECT_EQ(heard.wins[0], nullptr);
    EXPECT_FALSE(practice.isPlaying());
    practice.moveCard(6);
    EXPECT_EQ(heard.count("match completed"), 1) << "an ended match is not ended again";
    EXPECT_EQ(journal.lastMatchId, "practice_mode");
}

TEST_F(PracticeModelTest, ASingleKeyThatFreesAStuckPlayersLastGoldCardsWinsOnce) {
    // A single key without a value is no move, so its holder is stuck while it lies over the gold cards.
    test::SpreadBuilder builder;
    builder.draw(10, "c-0").gold(0).gold(1).gold(2).gold(3);
    builder.layout(4, std::nullopt, {0, 1, 2, 3}, rules::CardType::KeySingle).layout(5, "h-5");
    store("tutorial-1", builder.url("spread_k.json"));
    start();
    ASSERT_TRUE(begin());
    // The undo purchase gives the player no move: h-5 does not fit c-0 and no draw card is left.
    // The asserts below make sure the stuck timer is running when card 4 is taken, so that the win
    // has to get past it.
    practice.buyItem(MatchModel::UNDO_PRODUCT);
    ASSERT_TRUE(stuck.isPlayerStuck());
    ASSERT_FALSE(stuck.isTimeOut());
    practice.moveCard(4);
    EXPECT_EQ(heard.count("match completed"), 1);
    EXPECT_EQ(heard.count("user wins"), 1);
    EXPECT_EQ(heard.count("user lost"), 0);
}

TEST_F(PracticeModelTest, TheSecondTutorialGameEndsInAScriptedWin) {
    // All stored spreads hold the same cards here, so it does not matter which one is picked.
    storeAll();
    start();
    session.mode = "tutorial";
    session.place = location(500, 10);
    tutorial.secondGame = true;
    ASSERT_TRUE(begin());
    // Forgets what was claimed up to the start, so the list compared below belongs to the winning
    // move alone.
    journal.claims.clear();
    practice.moveCard(4);
    ASSERT_EQ(heard.wins.size(), 1U);
    const MatchEndData& options = heard.wins[0];
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->type, 1);
    EXPECT_TRUE(options->isWin);
    EXPECT_FALSE(options->isTie);
    ASSERT_TRUE(options->award);
    // Worked backwards from the balance: 1000 / 0.9 is 1111.1, cut to 1111, and a tenth of that is
    // 111. The award less the tip gives 1000 again.
    EXPECT_EQ(options->award->coinsForMatch(), 1111) << "the balance of 1000 before a 10% tip";
    EXPECT_EQ(options->award->tip(), 111);
    EXPECT_EQ(options->award->coinsForAdv(), 5) << "against three gold cards";
    // Order matters in this comparison: first the gold cards, then the win, then the extras. One
    // deck card counts because card 10 is still undrawn, and the advantage is four gold cards
    // against three.
    EXPECT_EQ(journal.claims, (std::vector<std::string>{"gc1", "gc2", "gc3", "gc4", "win_gc1", "win_gc2", "win_gc3", "win_gc4",
                                                        "deck_cards x1", "gc_advantage x1"}));
    EXPECT_EQ(tutorial.secondCompleted, 1);
    EXPECT_EQ(session.user->wins(), 1);
    EXPECT_EQ(session.user->matchWins(), 1);
    EXPECT_EQ(session.opponent->losses(), 1);
}

TEST_F(PracticeModelTest, AStuckPlayerLosesWhenTheEndGameTimerRunsOut) {
    store("tutorial-1", winnable("spread_a.json", 0));
    start();
    ASSERT_TRUE(begin());
    // With d-1 on the pile, h-1 has the same value and s-9 is too far away, so neither can follow.
    practice.moveCard(5);
    EXPECT_TRUE(stuck.isPlayerStuck()) << "no draw card, no move";
    EXPECT_EQ(heard.count("match completed"), 0) << "the timer runs first";
    EXPECT_EQ(heard.timers, std::vector<int>{20});
    // The clock moves in milliseconds, so this is exactly the length of 20 seconds announced
    // above.
    advance(20'000);
    EXPECT_EQ(tail(2), (std::vector<std::string>{"match completed", "user lost"}));
    EXPECT_EQ(std::count(tracking.tracked.begin(), tracking.tracked.end(), "timer ended"), 2) << "by both";
}

TEST_F(PracticeModelTest, FiveBoughtCardsFreeAStuckPlayerAndTheMatchGoesOn) {
    test::SpreadBuilder builder;
    // One of the seven cards opens the pile, which leaves six for the doPile() calls below. All
    // have the value 6, so h-1 does not fit any of them and the player is stuck once the last is
    // drawn.
    for (int i = 0; i < 7; ++i) builder.draw(10 + i, "s-6");
    builder.gold(0).gold(1).gold(2).gold(3).layout(4, "h-1", {0, 1, 2, 3});
    store("tutorial-1", builder.url("spread_b.json"));
    start();
    ASSERT_TRUE(begin());
    for (int i = 0; i < 6; ++i) practice.doPile();
    ASSERT_TRUE(stuck.isPlayerStuck());
    practice.buyItem(MatchModel::CARD_PRODUCT);
    EXPECT_FALSE(stuck.isPlayerStuck());
    EXPECT_TRUE(stuck.isTimeOut());
    // Three times the timer's length, enough for a timer that was left running to show itself as a
    // loss.
    advance(60'000);
    EXPECT_EQ(heard.count("user lost"), 0);
    EXPECT_TRUE(practice.isPlaying());
    EXPECT_TRUE(tutorial.tracked.empty()) << "a practice draw tracks no tutorial step";

    practice.resign();
    EXPECT_EQ(tail(2), (std::vector<std::string>{"match completed", "user lost"}));
}

TEST_F(PracticeModelTest, LeavingTheTableEndsTheMatchSilently) {
    store("tutorial-1", winnable("spread_a.json", 0));
    start();
    ASSERT_TRUE(begin());
    practice.moveCard(5);
    ASSERT_FALSE(stuck.isTimeOut());
    practice.endMatchSilently();
    EXPECT_FALSE(practice.isPlaying());
    advance(60'000);
    // Both events are sent by hand, as another match would raise them. The ended match must no
    // longer react to either.
    events.dispatch(AppEvent::HIDE_END_GAME_TIMER);
    events.dispatch(AppEvent::DRAW_CARD_ARE_BOUGHT);
    EXPECT_EQ(heard.count("user lost"), 0) << "a later match's stuck timer never ends this one";
    EXPECT_EQ(heard.count("match completed"), 0);
}

TEST_F(PracticeModelTest, TheSecondTutorialGameAnswersItsScriptedCards) {
    store("tutorial-2", scriptSpread(std::string("spread_") + SECOND_TUTORIAL_SPREAD + ".json"));
    start();
    session.mode = "tutorial";
    tutorial.on = true;
    tutorial.spreadId = SECOND_TUTORIAL_SPREAD;
    // The two steps behind the released_first_gc and one_more_gc_to_go events have to be enabled
    // for the last case.
    tutorial.enabledSteps = {&TutorialsEnum::FTUE2_RELEASED_FIRST_GC, &TutorialsEnum::FTUE2_ONE_MORE_GC_TO_GO};
    // One row is one fresh match: the tutorial step it is played in, the cards taken in order, the
    // scripted events expected from them, and the gold cards the opponent is shown to collect.
    struct Case {
        const TutorialsEnum* step;
        int sortingId;
        std::vector<int> moves;
        std::vector<std::string> raised;
        std::vector<std::vector<int>> opponentGolds;
    };
    // An answer depends on the step as well as the card: 53 hands the opponent a gold card at step
    // 3 and does nothing at step 5. The order of the rows counts too, as the tracked steps add up
    // over all of them and are compared once after the loop.
    const std::vector<Case> cases{
        {&TutorialsEnum::FTUE2_YOUR_OPPONENT_COLLECTED_GC, 3, {53}, {"on_fake_matching_opponent_collected_gc"}, {{2}}},
        {&TutorialsEnum::FTUE2_USE_THE_STREAKMETER, 5, {47}, {}, {{1}}},
        {&TutorialsEnum::FTUE2_USE_THE_STREAKMETER, 5, {49}, {"on_fake_matching_player_collect_second_gold_card"}, {}},
        {&TutorialsEnum::FTUE2_USE_THE_STREAKMETER, 5, {43}, {"on_fake_matching_start_streak_tutorial"}, {}},
        {&TutorialsEnum::FTUE2_USE_THE_STREAKMETER, 5, {53, 48}, {}, {}},
        {&TutorialsEnum::PLAY_BUTTON_TUTORIAL, 8, {45}, {}, {{0}}},
        {&TutorialsEnum::FTUE2_USE_THE_STREAKMETER, 5, {61, 62}, {"released_first_gc", "one_more_gc_to_go"}, {}},
    };
    // Ordinary match events are raised as well; only the names in this set are compared.
    const std::set<std::string> scripted{"on_fake_matching_opponent_collected_gc",
                                         "on_fake_matching_player_collect_second_gold_card",
                                         "on_fake_matching_start_streak_tutorial", "released_first_gc", "one_more_gc_to_go"};
    for (const Case& c : cases) {
        tutorial.current = c.step;
        tutorial.sortingId = c.sortingId;
        ASSERT_TRUE(begin());
        // Cleared after the start so that only what the moves raise is compared.
        heard.clear();
        for (const int id : c.moves) practice.moveCard(id);
        std::vector<std::string> raised;
        for (const std::string& name : heard.names) {
            if (scripted.count(name) > 0) raised.push_back(name);
        }
        EXPECT_EQ(raised, c.raised) << c.step->toString() << " " << c.moves.front();
        EXPECT_EQ(heard.opponentGoldenCards, c.opponentGolds) << c.step->toString() << " " << c.moves.front();
    }
    const std::vector<const AppTrackingEventsEnum*> steps{&AppTrackingEventsEnum::GAME_2_STEP_START_GAME,
                                                          &AppTrackingEventsEnum::GAME_2_STEP_5};
    EXPECT_EQ(tutorial.tracked, steps) << "the first move of the opponent's step, and card 47";
    EXPECT_TRUE(practice.isCardCollectedByUserFirst(0));
    EXPECT_FALSE(practice.isCardCollectedByUserFirst(2));

    // The step of the last case stays current; only the tracked list is emptied, so the draw's own
    // entry stands alone.
    tutorial.tracked.clear();
    ASSERT_TRUE(begin());
    practice.doPile();
    EXPECT_EQ(tutorial.tracked, (std::vector<const AppTrackingEventsEnum*>{&AppTrackingEventsEnum::GAME_2_STEP_6}))
        << "card 31 drawn first";
}

}  // namespace
}  // namespace rez
