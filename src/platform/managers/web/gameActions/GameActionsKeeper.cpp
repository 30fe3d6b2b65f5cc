/*
 * Imports the whole reward list once, at construction, and answers lookups by scanning it in
 * order.
 */
#include "platform/managers/web/gameActions/GameActionsKeeper.hpp"

#include <nlohmann/json.hpp>

#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

GameActionsKeeper::GameActionsKeeper(const nlohmann::json& gameActions)
    : _actions(GameActionVO::createVectorFromArray(gameActions)) {
    Logging::getLogger<GameActionsKeeper>()->info("created!");
}

const GameActionVO* GameActionsKeeper::getAction(const EGameActionType& type, const EGameActionName& name) const {
    for (const GameActionVO& action : _actions) {
        // Comparing addresses suffices since each constant is a single object; a null name or type
        // never matches.
        if (action.type == &type && action.name == &name) return &action;
    }
    return nullptr;
}

}  // namespace rez
