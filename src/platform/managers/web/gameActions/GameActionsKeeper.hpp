#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "platform/managers/web/gameActions/GameActionVO.hpp"

namespace rez {

/// Every game action of one configuration, typed and in the configuration's order.
class GameActionsKeeper {
public:
    /// Builds one record per entry of the configuration's `game_actions` list.
    explicit GameActionsKeeper(const nlohmann::json& gameActions);

    /// The first action of that type and name; null when there is none.
    const GameActionVO* getAction(const EGameActionType& type, const EGameActionName& name) const;
    const std::vector<GameActionVO>& actions() const { return _actions; }

private:
    std::vector<GameActionVO> _actions;
};

}  // namespace rez
