/*
 * Compares the catalogues of tracking events and tutorial steps with literal values, so a changed
 * key, trigger, number or position fails here until the expected value is changed as well.
 * Tracking events are checked for their type, sub type and unique names. Tutorial steps are
 * checked row by row against a table, and then through the lookups by sorting id, by tutorial and
 * by key. Several misses are also written to the shared log, where the fixture counts them. The
 * last test reads the settings of a step from JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "engine/core/WallClock.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/TutorialViewClass.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/Tutorial.hpp"

namespace rez {
namespace {

TEST(AppTrackingEvents, PairsShowTheirSubTypeAndKeepTheirDeclaredName) {
    const auto& pick = AppTrackingEventsEnum::PICK_CARD_BI_EVENT;
    EXPECT_EQ(pick.toString(), "pickcard");
    EXPECT_EQ(pick.Text(), "PICK_CARD_BI_EVENT");
    EXPECT_EQ(pick.toType(), "tutorial");

    // The spelling "epmty" is the value the catalogue holds and is compared as it stands. Two rows
    // of the tutorial table below expect it too.
    EXPECT_EQ(AppTrackingEventsEnum::TUTORIAL.toSubType(), "epmty");
    EXPECT_EQ(AppTrackingEventsEnum::LOADING_LOG_TYPE_LOBBY_SHOWN.toType(), "");
    EXPECT_EQ(AppTrackingEventsEnum::TYPE_PAGE.toSubType(), "");
    EXPECT_EQ(AppTrackingEventsEnum::GAME_1_THIRD_GC.toType(), "tutorial/1");
    EXPECT_EQ(AppTrackingEventsEnum::DRAW_DECK_STATUS.toSubType(), "drawdeck_status");
    EXPECT_EQ(AppTrackingEventsEnum::PAGE_REQUEST_COINS_STORE.toSubType(), "store/coin/");

    // An event made without arguments has an empty type but no sub type at all. That differs from
    // TYPE_PAGE above, whose sub type is present and empty.
    const AppTrackingEventsEnum bare;
    EXPECT_EQ(bare.toType(), "");
    EXPECT_FALSE(bare.toSubType().has_value());
    EXPECT_EQ(bare.Text(), "");
}

TEST(AppTrackingEvents, EveryConstantIsListedOnceUnderItsOwnName) {
    std::set<std::string_view> names;
    for (const AppTrackingEventsEnum* constant : AppTrackingEventsEnum::CONSTANTS) {
        // insert reports false for a name that is already in the set, so two constants with one
        // name fail here.
        EXPECT_TRUE(names.insert(constant->Text()).second) << constant->Text();
        EXPECT_EQ(AppTrackingEventsEnum::fromText(constant->Text()), constant);
    }
    // Only declared names are found. "PICKCARD" is merely the sub type "pickcard" in capitals,
    // while the constant is called PICK_CARD_BI_EVENT.
    EXPECT_EQ(AppTrackingEventsEnum::fromText("PICKCARD"), nullptr);
}

// Assertion lines of the catalogue, counted in the shared log.
class TutorialsTest : public test::QuietLogTest {
protected:
    // Counts the places where the text stands in the whole log so far, going on after the end of
    // each hit, so hits do not overlap. The text must not be empty: the search would then stay
    // where it is and not end.
    static std::size_t logged(std::string_view text) {
        const std::string log = Logging::getLogString();
        std::size_t count = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
        return count;
    }
};

// One expected row of the catalogue. The entry is a reference because constants are compared by
// address, and a copy would be another object. A null view or an empty trigger means that the step
// has none; -1 stands for no place in the usual order and for no numbered tutorial.
struct Step {
    const TutorialsEnum& entry;
    const char* key;
    const ClassDescriptor* view;
    std::optional<std::string_view> trigger;
    const char* trackingType;
    const char* trackingSubType;
    int sortingId;
    int tutorial;
};

// The whole catalogue, as the tutorial controller and the back end see it.
TEST_F(TutorialsTest, CatalogueTable) {
    namespace View = TutorialViewClass;
    // Rows stand in the order of CONSTANTS, so a new constant needs its row at the same position.
    // Sorting ids 0 to 8 occur once each, which the test of the usual order relies on. Note the
    // two getAllGolds steps: the one of the first game has the view GET_ALL_GOLDS_TUTORIAL, the
    // other GET_ALL_GOLDS_SECOND_GAME_TUTORIAL.
    const Step steps[] = {
        {TutorialsEnum::PICK_CARD_TUTORIAL, "pickCard", &View::PICK_CARD_TUTORIAL, "finish countdown", "tutorial", "pickcard", 1,
         1},
        {TutorialsEnum::GET_ALL_GOLDS_FIRST_GAME_TUTORIAL, "getAllGoldsFirstGame", &View::GET_ALL_GOLDS_TUTORIAL,
         "finish countdown", "tutorial", "getallgoldsfirstgame", 0, 1},
        {TutorialsEnum::GET_ALL_GOLDS_TUTORIAL, "getAllGolds", &View::GET_ALL_GOLDS_SECOND_GAME_TUTORIAL,
         "betting_countdown_closed", "tutorial", "getallgolds", -1, -1},
        {TutorialsEnum::ONE_GOLD_TO_WIN_TUTORIAL, "oneGoldToWin", &View::ONE_GOLD_TO_WIN_TUTORIAL,
         "show one gold to win tutorial", "tutorial", "onegoldtowin", -1, -1},
        {TutorialsEnum::PLAY_BUTTON_TUTORIAL, "playButton", &View::PLAY_BUTTON_TUTORIAL, "show play button tutorial", "tutorial",
         "playbutton", 8, 3},
        {TutorialsEnum::MATCH_TWICE_TUTORIAL, "matchTwice", &View::BLOCKER_TUTORIAL, "show match twice tutorial", "tutorial",
         "matchtwice", -1, -1},
        {TutorialsEnum::UNLOCK_TUTORIAL, "unlock", &View::BLOCKER_TUTORIAL, "show unlock tutorial", "tutorial", "unlock", -1, -1},
        {TutorialsEnum::COLLECT_TUTORIAL, "collect", &View::BLOCKER_TUTORIAL, "show collect tutorial", "tutorial", "collect", -1,
         -1},
        {TutorialsEnum::UNDO_TUTORIAL, "undo", &View::UNDO_AND_JOKER_TUTORIAL, "move is missed", "tutorial", "undo", -1, -1},
        {TutorialsEnum::EMPTY_STEP, "emptyStep", nullptr, "nonexistent_event_for_empty_tutorial_step", "tutorial", "epmty", -1,
         -1},
        {TutorialsEnum::EARNED_YOUR_FIRST_ITEM_TUTORIAL, "earnedYourFirstItem", &View::EARNED_FIRST_ITEM_TUTORIAL,
         "show_earned_your_first_item_tutorial", "tutorial", "earnedyourfirstitem", -1, 2},
        {TutorialsEnum::COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL, "collect6ItemsToComplete",
         &View::COLLECT_SIX_ITEMS_TO_COMPLETE_STAR_TUTORIAL, "show_collect_6_items_to_complete_tutorial", "tutorial",
         "collect6itemstocomplete", -1, 2},
        {TutorialsEnum::FTUE2_RELEASED_FIRST_GC, "released_first_gc", &View::REALEASED_FIRST_GOLD_CARD_TUTORIAL,
         "released_first_gc", "tutorial/1", "1st_gold_card", -1, -1},
        {TutorialsEnum::FTUE2_ONE_MORE_GC_TO_GO, "one_more_gc_to_go", &View::ONE_MORE_GOLD_CARD_TO_GO_TUTORIAL,
         "one_more_gc_to_go", "tutorial/1", "3rd_gold_card", -1, -1},
        {TutorialsEnum::FTUE2_DISPLAYS_YOUR_OPPONENT_GC, "displays_your_opponent_gc", &View::OPPONENT_WIDGET_TUTORIAL,
         "finish countdown", "tutorial/2", "step_2", 2, 2},
        {TutorialsEnum::FTUE2_YOUR_OPPONENT_COLLECTED_GC, "your_opponent_collected_gc",
         &View::ON_FAKE_BOT_COLLECT_FIRST_GOLD_CARD, "on_fake_matching_opponent_collected_gc", "tutorial/2", "step_3", 3, 2},
        {TutorialsEnum::FTUE2_YOUR_OPPONENT_PLAYING_SAME_GAME, "your_opponent_playing_same_game",
         &View::YOUR_OPPONENT_PLAYING_SAME_GAME_TUTORIAL, "tmp_event1", "tutorial/2", "step_4", 4, 2},
        {TutorialsEnum::FTUE2_USE_THE_STREAKMETER, "useTheStreakMeter", &View::USE_STREK_METER_TUTORIAL,
         "on_fake_matching_start_streak_tutorial", "tutorial/2", "step_7", 5, 2},
        {TutorialsEnum::FTUE2_EARN_XP_POINTS_AND_AWARDS, "earn_xp_points_and_awards", &View::EARN_XP_POINTS_AND_AWARDS_TUTORIAL,
         "tmp_event2", "tutorial/2", "step_8", 6, 2},
        {TutorialsEnum::FTUE2_PLAY_JOKER_AS_ANY_CARD, "play_joker_as_any_card", &View::USE_JOKER_IN_STREAK_TUTORIAL,
         "usual card is available", "tutorial/2", "step_9", 7, 2},
        {TutorialsEnum::FTUE2_TUTORIAL_FINISHED, "ftue2_tutorial_finished", nullptr, std::nullopt, "tutorial", "epmty", -1, -1},
    };
    // The loop indexes both lists with the same number, so it must not start if their lengths
    // differ: CONSTANTS could be read past its end.
    ASSERT_EQ(std::size(steps), TutorialsEnum::CONSTANTS.size());
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.key);
        EXPECT_EQ(TutorialsEnum::CONSTANTS[i], &step.entry);
        EXPECT_EQ(step.entry.toString(), step.key);
        EXPECT_EQ(TutorialsEnum::fromString(step.key), &step.entry);
        // Call toViewClass just once for each row. The check after the loop counts the lines it
        // logs for the two steps without a view, and a second call would double them.
        EXPECT_EQ(step.entry.toViewClass(), step.view);
        const auto trigger = step.entry.toEvent(false);
        // The event is reduced to its name only if there is one, so the last row compares two
        // empty optionals instead of reading an event that is absent.
        EXPECT_EQ(trigger ? std::optional(trigger->name) : std::nullopt, step.trigger);
        EXPECT_EQ(step.entry.toAppTrackingEvent().toType(), step.trackingType);
        EXPECT_EQ(step.entry.toAppTrackingEvent().toSubType(), step.trackingSubType);
        EXPECT_EQ(step.entry.toSortingId(), step.sortingId);
        EXPECT_EQ(step.entry.tutorialNumber(), step.tutorial);
        // The expected answer is derived from the sorting id: 2 to 7 are the six steps from
        // displays_your_opponent_gc to play_joker_as_any_card. The neighbours, pickCard with 1 and
        // playButton with 8, are outside.
        EXPECT_EQ(step.entry.isFakeMatchWithBotTutorial(), step.sortingId >= 2 && step.sortingId <= 7);
    }
    // These two belong to tutorial 2 but have no sorting id, so the range used above cannot tell
    // them apart from other steps.
    EXPECT_TRUE(TutorialsEnum::EARNED_YOUR_FIRST_ITEM_TUTORIAL.isCollectionTutorial());
    EXPECT_TRUE(TutorialsEnum::COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL.isCollectionTutorial());
    EXPECT_FALSE(TutorialsEnum::PICK_CARD_TUTORIAL.isCollectionTutorial());
    // The two markers have no view, and only those two lines were written.
    EXPECT_EQ(logged("TutorialsEnum.toViewClass has 'null' value! enum:"), 2u);
}

TEST_F(TutorialsTest, TriggersKeepTheirPayloadTypes) {
    EXPECT_EQ(TutorialsEnum::UNDO_TUTORIAL.toEvent(), EventName(AppEvent::MOVE_IS_MISSED));
    // The payload is held through a pointer to its type, so it is dereferenced to compare the
    // types themselves. Both events must therefore have a payload.
    EXPECT_EQ(*TutorialsEnum::MATCH_TWICE_TUTORIAL.toEvent()->payload, typeid(CardList));
    EXPECT_EQ(*TutorialsEnum::FTUE2_PLAY_JOKER_AS_ANY_CARD.toEvent()->payload, typeid(CardItem));
}

TEST_F(TutorialsTest, UsualOrderAndTutorialGroups) {
    std::vector<std::string> order;
    // The result is dereferenced unchecked, so each id below USUAL_STEPS needs a constant. A gap
    // in the ids would be a null pointer here.
    for (int id = 0; id < TutorialsEnum::USUAL_STEPS; ++id) order.push_back(TutorialsEnum::getEnumBySortingId(id)->toString());
    EXPECT_EQ(order,
              (std::vector<std::string>{"getAllGoldsFirstGame", "pickCard", "displays_your_opponent_gc",
                                        "your_opponent_collected_gc", "your_opponent_playing_same_game", "useTheStreakMeter",
                                        "earn_xp_points_and_awards", "play_joker_as_any_card", "playButton"}));
    // Ids run from 0 to 8, so 9 is one past the last.
    EXPECT_EQ(TutorialsEnum::getEnumBySortingId(9), nullptr);
    // Many steps carry -1 as their sorting id, yet asking for -1 must find none of them: it marks
    // the lack of a place and is not an id.
    EXPECT_EQ(TutorialsEnum::getEnumBySortingId(-1), nullptr);

    // The group sizes follow from the last column of the table: 2, 8 and 1 steps for the numbered
    // tutorials and 10 without a number, which makes 21, the whole catalogue.
    EXPECT_EQ(TutorialsEnum::itemsListFromTutorial(1).size(), 2u);
    EXPECT_EQ(TutorialsEnum::itemsListFromTutorial(2).size(), 8u);
    EXPECT_EQ(TutorialsEnum::itemsListFromTutorial(3).size(), 1u);
    EXPECT_EQ(TutorialsEnum::itemsListFromTutorial(-1).size(), 10u);
    EXPECT_TRUE(TutorialsEnum::itemsListFromTutorial(0).empty());

    const auto withEvents = TutorialsEnum::itemsListWithEvents();
    // Of the 21 steps only FTUE2_TUTORIAL_FINISHED has no trigger. EMPTY_STEP counts, because it
    // does name an event.
    EXPECT_EQ(withEvents.size(), 20u);
    EXPECT_EQ(std::count(withEvents.begin(), withEvents.end(), &TutorialsEnum::FTUE2_TUTORIAL_FINISHED), 0);
    // None of these lookups writes to the log, not even those that find nothing. fromString in the
    // next test does report a miss.
    EXPECT_EQ(Logging::getLogString(), "");
}

TEST_F(TutorialsTest, UnknownKeysAndPlaceholdersAreReported) {
    // The key is "pickCard"; "pickcard" is the tracking sub type of the same step. Case counts, so
    // the lookup misses and logs the value it was given.
    EXPECT_EQ(TutorialsEnum::fromString("pickcard"), nullptr);
    EXPECT_EQ(logged("not found constant whith toString value:pickcard"), 1u);

    // The missing trigger is both an empty result and one log line that names the step by its key.
    EXPECT_FALSE(TutorialsEnum::FTUE2_TUTORIAL_FINISHED.toEvent().has_value());
    EXPECT_EQ(logged("TutorialsEnum.toEvent has empty value! enum:ftue2_tutorial_finished"), 1u);

    // A step made without arguments is no entry of the catalogue. Its text falls back to "none"
    // with a log line, and its tutorial number to -1.
    const TutorialsEnum placeholder;
    EXPECT_EQ(placeholder.toString(), "none");
    EXPECT_EQ(logged("TutorialsEnum.toString has default value 'none'! enum:"), 1u);
    EXPECT_EQ(placeholder.tutorialNumber(), -1);
}

TEST(Tutorials, StepSettingsReadMissingFieldsAsOff) {
    // The message comes back as it was given, with the "|" still in it.
    const Tutorial full(nlohmann::json{{"enabled", true}, {"completed", true}, {"message", "Tap a card|then another"}});
    EXPECT_TRUE(full.enabled());
    EXPECT_TRUE(full.completed());
    EXPECT_EQ(full.message(), "Tap a card|then another");

    // An empty JSON object stands for a step without settings. Both flags read as false, while the
    // message is absent rather than an empty text, so callers can tell the two apart.
    Tutorial empty(nlohmann::json::object());
    EXPECT_FALSE(empty.enabled());
    EXPECT_FALSE(empty.completed());
    EXPECT_FALSE(empty.message().has_value());
    // The flag can be set even though the JSON held no such field.
    empty.setCompleted(true);
    EXPECT_TRUE(empty.completed());
}

}  // namespace
}  // namespace rez
