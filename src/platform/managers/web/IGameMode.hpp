#pragma once

#include <string>
#include <string_view>

namespace rez {

/// The kind of match the player is in ("MatchManager"), for readers that choose between a tutorial game and
/// practice after setting the tutorials up.
class IGameMode {
public:
    virtual ~IGameMode() = default;

    static constexpr std::string_view TUTORIAL = "tutorial";
    /// The tutorial game against a made-up live opponent.
    static constexpr std::string_view TUTORIAL_WITH_FAKE_MULTIPLAYER = "tutorial_with_fake_multiplayer";

    /// Either of the tutorial modes: the first tutorial game is to be played.
    static bool isTutorial(std::string_view mode) { return mode == TUTORIAL || mode == TUTORIAL_WITH_FAKE_MULTIPLAYER; }

    /// "single", "multi", "tournament", "tutorial" or "tutorial_with_fake_multiplayer".
    virtual const std::string& gameMode() const = 0;
};

}  // namespace rez
