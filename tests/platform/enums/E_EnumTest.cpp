/*
 * Checks the lookups that enumerations share, by index and by text, and the text of a time-out
 * action with its data. Constants are single objects, so results are compared by address and a
 * miss is a null pointer. A LogRecorder in scope lets a test tell a silent miss from a reported
 * one.
 */
#include <gtest/gtest.h>

#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/timeouts/E_TimeOutActions.hpp"
#include "platform/timeouts/TimeOutActionInfo.hpp"

namespace rez {
namespace {

using test::LogRecorder;

TEST(E_Enum, ListsItsConstantsInOrderAndFindsThemByIndexOrName) {
    LogRecorder log;
    ASSERT_EQ(E_Enum::getConstantsCount<E_TimeOutActions>(), 2U);
    EXPECT_EQ(E_Enum::getConstantByIndex<E_TimeOutActions>(0), &E_TimeOutActions::globalLoading);
    EXPECT_EQ(E_Enum::getConstantByIndex<E_TimeOutActions>(1), &E_TimeOutActions::tournamentRoundStart);
    EXPECT_EQ(E_Enum::getConstantByText<E_TimeOutActions>("tournamentRoundStart"), &E_TimeOutActions::tournamentRoundStart);
    // Upper and lower case count. This miss is silent: the log is still empty at the end of the
    // test, unlike after a wrong index.
    EXPECT_EQ(E_Enum::getConstantByText<E_TimeOutActions>("TournamentRoundStart"), nullptr);
    EXPECT_EQ(E_TimeOutActions::globalLoading.Text(), "globalLoading");
    EXPECT_EQ(E_TimeOutActions::globalLoading.toString(), "globalLoading");
    EXPECT_TRUE(log.lines().empty());
}

TEST(E_Enum, TheCataloguesAreEnumerationsWithAllTheirConstantsNamed) {
    EXPECT_TRUE(E_Enum::namesAreDistinct<AppTrackingEventsEnum>());
    EXPECT_TRUE(E_Enum::namesAreDistinct<TutorialsEnum>());
    // Seen through the base type, toString still gives the event's own text and Text the declared
    // name of the constant.
    const E_Enum& tracked = AppTrackingEventsEnum::GAME_2_STEP_1;
    EXPECT_EQ(tracked.toString(), "step_1");
    EXPECT_EQ(tracked.Text(), "GAME_2_STEP_1");
    EXPECT_EQ(E_Enum::getConstantByText<TutorialsEnum>("UNDO_TUTORIAL"), &TutorialsEnum::UNDO_TUTORIAL);
}

TEST(E_Enum, AnIndexPastTheLastConstantIsOutOfRange) {
    // The enumeration has two constants, so 2 is the first index past the end and -1 lies before
    // the start. The recorder is made anew for each index, so the one line expected belongs to
    // that lookup.
    for (const std::ptrdiff_t index : {std::ptrdiff_t{2}, std::ptrdiff_t{-1}}) {
        LogRecorder log;
        EXPECT_EQ(E_Enum::getConstantByIndex<E_TimeOutActions>(index), nullptr);
        ASSERT_EQ(log.lines().size(), 1U);
        EXPECT_EQ(log.lines()[0].level, "ERROR");
        EXPECT_EQ(log.lines()[0].message, " (duzavuzed) (bug) (duzavuzed)  Out of range");
    }
}

TEST(TimeOutActionInfo, ReadsAsItsActionThenItsData) {
    // Without data the text is the action alone, with no blank after it.
    EXPECT_EQ(TimeOutActionInfo::create(E_TimeOutActions::tournamentRoundStart).toString(), "tournamentRoundStart");
    EXPECT_EQ(TimeOutActionInfo::create(E_TimeOutActions::globalLoading, "lobby").toString(), "globalLoading lobby");
    EXPECT_EQ(TimeOutActionInfo::create(E_TimeOutActions::globalLoading).action, &E_TimeOutActions::globalLoading);
}

}  // namespace
}  // namespace rez
