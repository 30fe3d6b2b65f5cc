#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>

#include "platform/vo/Tutorial.hpp"

namespace rez {

class TutorialsEnum;

/// The tutorial steps as one configuration lists them, with the player's progress: which steps may be shown,
/// which are done and what each says, where in the usual order the player stands, and where a new start resumes.
class TutorialSteps {
public:
    /// No step at all.
    TutorialSteps() = default;
    /// From the configuration's record of step key to {enabled, completed, message}; keys of no step are left out.
    explicit TutorialSteps(const nlohmann::json& steps);

    bool empty() const { return _records.empty(); }
    /// The step's settings; null for a step the configuration does not list.
    Tutorial* find(const TutorialsEnum& step);
    const Tutorial* find(const TutorialsEnum& step) const;
    /// The step is listed and may be shown.
    bool isEnabled(const TutorialsEnum& step) const;
    /// The step is listed, may be shown and is not done.
    bool isPending(const TutorialsEnum& step) const;

    /// The first usual step from `sortingId` on that is pending, leaving `sortingId` on it: the end marker, at the
    /// sorting id past the last step, once none is; none when no step is listed at all.
    const TutorialsEnum* firstPending(int& sortingId) const;
    /// Undoes the progress of a tutorial game that was left unfinished, so that it is played from its start: the
    /// whole tutorial while the first game is not done, else the second game until it has been won.
    void resetUnfinishedGames();

    /// Each listed step with its settings.
    const std::map<const TutorialsEnum*, Tutorial>& records() const { return _records; }

private:
    std::map<const TutorialsEnum*, Tutorial> _records;
};

}  // namespace rez
