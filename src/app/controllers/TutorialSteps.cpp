/*
 * Builds a map from tutorial step constants to their settings out of JSON, then answers questions
 * about the player's progress from it. The map is keyed by the address of a step constant, so
 * callers must pass the constants themselves, not copies. The constructor fills it, and later
 * calls read it or change the completed flags in place. The walk along the sorting ids finds where
 * the player stands, and the reset uses that answer to choose which game's progress to clear.
 */
#include "app/controllers/TutorialSteps.hpp"

#include <nlohmann/json.hpp>

#include "platform/enums/TutorialsEnum.hpp"
#include "platform/utils/common/Assert.hpp"

namespace rez {

namespace {

/// Keys are how the back end names the steps, so two steps under one key would swap their progress.
void checkKeysAreUnique() {
    const auto& steps = TutorialsEnum::CONSTANTS;
    // The inner index starts past the outer one, so each pair is compared once and no step with
    // itself: four steps give six comparisons.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (std::size_t j = i + 1; j < steps.size(); ++j) {
            if (steps[i]->toString() != steps[j]->toString()) continue;
            Assert::assertSilent(false, "Something is wrong! Founded duplicates toString value for " +
                                            std::string(steps[i]->Text()) + " and " + std::string(steps[j]->Text()));
        }
    }
}

}  // namespace

TutorialSteps::TutorialSteps(const nlohmann::json& steps) {
    checkKeysAreUnique();
    if (!steps.is_object()) return;
    for (const auto& [key, settings] : steps.items()) {
        if (const TutorialsEnum* step = TutorialsEnum::fromString(key)) _records.insert_or_assign(step, Tutorial(settings));
    }
}

Tutorial* TutorialSteps::find(const TutorialsEnum& step) {
    const auto found = _records.find(&step);
    return found != _records.end() ? &found->second : nullptr;
}

const Tutorial* TutorialSteps::find(const TutorialsEnum& step) const {
    const auto found = _records.find(&step);
    return found != _records.end() ? &found->second : nullptr;
}

bool TutorialSteps::isEnabled(const TutorialsEnum& step) const {
    const Tutorial* record = find(step);
    return record != nullptr && record->enabled();
}

bool TutorialSteps::isPending(const TutorialsEnum& step) const {
    const Tutorial* record = find(step);
    return record != nullptr && record->enabled() && !record->completed();
}

const TutorialsEnum* TutorialSteps::firstPending(int& sortingId) const {
    // Null means nothing is configured, which callers must tell apart from the end marker returned
    // when nothing is left to do.
    if (_records.empty()) return nullptr;
    for (; sortingId < TutorialsEnum::USUAL_STEPS; ++sortingId) {
        const TutorialsEnum* step = TutorialsEnum::getEnumBySortingId(sortingId);
        // Ids without a step, and steps unlisted, disabled or done, are passed over.
        if (step != nullptr && isPending(*step)) return step;
    }
    sortingId = TutorialsEnum::USUAL_STEPS;
    return &TutorialsEnum::EMPTY_STEP;
}

void TutorialSteps::resetUnfinishedGames() {
    int sortingId = 0;
    const TutorialsEnum* pending = firstPending(sortingId);
    if (pending == nullptr) return;
    const int game = pending->tutorialNumber();
    const Tutorial* finished = find(TutorialsEnum::FTUE2_TUTORIAL_FINISHED);
    // Clears every record, disabled steps and later games included.
    if (game == TutorialsEnum::FIRST_GAME) {
        for (auto& [step, record] : _records) record.setCompleted(false);
    } else if (game == TutorialsEnum::SECOND_GAME || finished == nullptr || !finished->completed()) {
        // Only a won second game marks it finished: a game left half-way is played again from its start.
        for (auto& [step, record] : _records) {
            if (step->tutorialNumber() == TutorialsEnum::SECOND_GAME) record.setCompleted(false);
        }
    }
}

}  // namespace rez
