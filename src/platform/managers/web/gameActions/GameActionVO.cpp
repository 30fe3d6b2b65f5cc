/*
 * Builds the reward records from JSON or from typed values. The two import methods hand the work
 * to the `ValueObject` templates, and `recordType` supplies the table that ties each JSON key to a
 * member.
 */
#include "platform/managers/web/gameActions/GameActionVO.hpp"

#include <nlohmann/json.hpp>

#include "platform/managers/web/gameActions/EGameActionName.hpp"
#include "platform/managers/web/gameActions/EGameActionType.hpp"
#include "platform/vo/RecordType.hpp"

namespace rez {

// Keeps the addresses of both constants, not copies, because lookups compare addresses; pass the
// enumeration's own constants here.
GameActionVO GameActionVO::create(const EGameActionName& name, const EGameActionType& type, int xp, int coins) {
    GameActionVO action;
    action.name = &name;
    action.type = &type;
    action.xp = xp;
    action.coins = coins;
    return action;
}

GameActionVO GameActionVO::createFromObject(const nlohmann::json& raw) {
    return ValueObject::createFromObject<GameActionVO>(raw);
}

std::vector<GameActionVO> GameActionVO::createVectorFromArray(const nlohmann::json& list) {
    return ValueObject::createVectorFromArray<GameActionVO>(list);
}

const RecordType& GameActionVO::recordType() const {
    // Built on the first call and shared by all records afterwards. A new member needs a line here
    // to be part of the record's described fields.
    static const RecordType TYPE{"GameActionVO",
                                 {
                                     RecordField::of("name", &GameActionVO::name),
                                     RecordField::of("type", &GameActionVO::type),
                                     RecordField::of("xp", &GameActionVO::xp),
                                     RecordField::of("coins", &GameActionVO::coins),
                                 }};
    return TYPE;
}

}  // namespace rez
