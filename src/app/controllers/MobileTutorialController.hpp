#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/controllers/TutorialController.hpp"

namespace rez {

/// The tutorial controller of phones and tablets, which also keeps each step's completion in the device's
/// settings under the player's id, so that a won second game stays won when the back end has not heard of it yet.
class MobileTutorialController final : public TutorialController {
public:
    /// Between the user id and the step key in the settings key of a step's completion.
    static constexpr std::string_view PROGRESS_KEY = "_tutorial_progress_";

    explicit MobileTutorialController(TutorialPopups popups = TutorialPopups());
    ~MobileTutorialController() override;

protected:
    void mergeStoredProgress(nlohmann::json& steps) override;
    void storeProgress() override;

private:
    /// The settings key of the step's completion for the current player; none before the player is known.
    std::optional<std::string> progressKey(const TutorialsEnum& step) const;
};

}  // namespace rez
