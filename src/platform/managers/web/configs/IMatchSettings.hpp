#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/managers/web/gameActions/GameActionReward.hpp"

namespace rez {

/// What the match models and the game screen read of the configuration ("ConfigManager"): the player's id, what
/// game actions pay, the features that time a match, and the debug permission.
class IMatchSettings {
public:
    virtual ~IMatchSettings() = default;

    virtual const std::optional<std::string>& userId() const = 0;
    /// Rewards of the "InGame" and "EndGameWinner" actions by name; null before any configuration.
    virtual const std::shared_ptr<const GameActionRewards>& inGameActions() const = 0;
    virtual const std::shared_ptr<const GameActionRewards>& endGameActions() const = 0;
    /// The feature with that id whether on or not; none before a configuration or when it has none.
    virtual std::shared_ptr<const ConfigFeature> getFeature(std::string_view featureId) const = 0;
    /// The debug permission of the login reply: the table then offers its any-move switch.
    virtual bool isDebug() const = 0;
};

}  // namespace rez
