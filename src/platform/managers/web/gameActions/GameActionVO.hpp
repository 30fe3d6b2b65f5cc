#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "platform/vo/ValueObject.hpp"

namespace rez {

class EGameActionName;
class EGameActionType;

/// The reward of one game action as the configuration gives it. A name or type that is no constant of its
/// enumeration is reported by the import and leaves the field empty, so no lookup finds the record.
class GameActionVO final : public ValueObject {
public:
    const EGameActionName* name = nullptr;
    const EGameActionType* type = nullptr;
    int xp = 0;
    int coins = 0;

    static GameActionVO create(const EGameActionName& name, const EGameActionType& type, int xp, int coins);
    static GameActionVO createFromObject(const nlohmann::json& raw);
    /// One record for each entry, in order.
    static std::vector<GameActionVO> createVectorFromArray(const nlohmann::json& list);

    const RecordType& recordType() const override;
};

}  // namespace rez
