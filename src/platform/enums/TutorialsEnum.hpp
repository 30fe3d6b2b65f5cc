#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"
#include "platform/enums/E_Enum.hpp"

namespace rez {

class AppTrackingEventsEnum;
class ClassDescriptor;

/// Every step of the first-time tutorial and every conditional hint: the key exchanged with the back end,
/// the popup that shows the step, the event that shows it, the tracking pair sent when it is done, and its
/// place in the fixed order of the usual steps.
class TutorialsEnum final : public E_Enum {
public:
    static const TutorialsEnum PICK_CARD_TUTORIAL;
    static const TutorialsEnum GET_ALL_GOLDS_FIRST_GAME_TUTORIAL;
    static const TutorialsEnum GET_ALL_GOLDS_TUTORIAL;
    static const TutorialsEnum ONE_GOLD_TO_WIN_TUTORIAL;
    static const TutorialsEnum PLAY_BUTTON_TUTORIAL;
    static const TutorialsEnum MATCH_TWICE_TUTORIAL;
    static const TutorialsEnum UNLOCK_TUTORIAL;
    static const TutorialsEnum COLLECT_TUTORIAL;
    static const TutorialsEnum UNDO_TUTORIAL;
    /// The current step once every usual step is done or skipped.
    static const TutorialsEnum EMPTY_STEP;
    static const TutorialsEnum EARNED_YOUR_FIRST_ITEM_TUTORIAL;
    static const TutorialsEnum COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL;
    static const TutorialsEnum FTUE2_RELEASED_FIRST_GC;
    static const TutorialsEnum FTUE2_ONE_MORE_GC_TO_GO;
    static const TutorialsEnum FTUE2_DISPLAYS_YOUR_OPPONENT_GC;
    static const TutorialsEnum FTUE2_YOUR_OPPONENT_COLLECTED_GC;
    static const TutorialsEnum FTUE2_YOUR_OPPONENT_PLAYING_SAME_GAME;
    static const TutorialsEnum FTUE2_USE_THE_STREAKMETER;
    static const TutorialsEnum FTUE2_EARN_XP_POINTS_AND_AWARDS;
    static const TutorialsEnum FTUE2_PLAY_JOKER_AS_ANY_CARD;
    /// Never shown: completed when the second tutorial game is won.
    static const TutorialsEnum FTUE2_TUTORIAL_FINISHED;

    static constexpr std::string_view CLASS_NAME = "TutorialsEnum";
    static const std::array<const TutorialsEnum*, 21> CONSTANTS;

    /// The sorting id past the last usual step.
    static constexpr int USUAL_STEPS = 9;

    /// A placeholder that is none of the steps, as a record field holds before it is filled.
    constexpr TutorialsEnum() = default;

    /// The step's key; "none", with an assertion line, for a placeholder.
    std::string toString() const override;
    /// The popup that shows the step; none for the two markers, with an assertion line.
    const ClassDescriptor* toViewClass() const;
    /// The event on which the step is shown; none for the completion marker, with an assertion line
    /// unless `assertMissing` is false.
    std::optional<EventName> toEvent(bool assertMissing = true) const;
    /// The pair sent when the step is completed; the general tutorial pair for a step without one.
    const AppTrackingEventsEnum& toAppTrackingEvent() const;
    bool isCollectionTutorial() const;
    /// The steps of the second tutorial game, against the simulated opponent.
    bool isFakeMatchWithBotTutorial() const;
    /// The place in the usual order, or -1.
    constexpr int toSortingId() const { return _sortingId; }
    /// The `tutorialNumber` of the two tutorial games' steps; the second is played against the simulated opponent.
    static constexpr int FIRST_GAME = 1;
    static constexpr int SECOND_GAME = 2;
    /// 1 or 2 for the two tutorial games, 3 for the play button, -1 for a step of none of them.
    int tutorialNumber() const;

    /// The step of that key, compared exactly; none, with a warning, for an unknown key.
    static const TutorialsEnum* fromString(std::string_view key);
    static std::vector<const TutorialsEnum*> itemsList();
    /// The steps that have a trigger.
    static std::vector<const TutorialsEnum*> itemsListWithEvents();
    static std::vector<const TutorialsEnum*> itemsListFromTutorial(int tutorialNumber);
    /// The usual step at that place; none past the last.
    static const TutorialsEnum* getEnumBySortingId(int sortingId);

private:
    constexpr TutorialsEnum(std::string_view text, std::string_view key, const ClassDescriptor* viewClass,
                            std::optional<EventName> trigger, const AppTrackingEventsEnum* tracking, int sortingId)
        : E_Enum(text), _key(key), _viewClass(viewClass), _trigger(trigger), _tracking(tracking), _sortingId(sortingId) {}

    std::string_view _key = "none";
    const ClassDescriptor* _viewClass = nullptr;
    std::optional<EventName> _trigger;
    const AppTrackingEventsEnum* _tracking = nullptr;
    int _sortingId = -1;
};

}  // namespace rez
