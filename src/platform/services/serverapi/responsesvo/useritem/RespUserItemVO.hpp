#pragma once

#include <vector>

#include "platform/services/serverapi/responsesvo/RespDefaultVO.hpp"
#include "platform/services/serverapi/responsesvo/useritem/EUserItemClass.hpp"
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemAttributesVO.hpp"

namespace rez {

/// One item the player owns: its class, how many, its attributes, and the item's own record.
class RespUserItemVO : public ValueObject {
public:
    std::vector<RespUserItemAttributesVO> attrs;
    /// None when the back end named a class this game does not know.
    const EUserItemClass* id = nullptr;
    /// The item's record as sent: `classId`, `value` (the location a "location" item opens) and `attributes.image`.
    SharedJson item = RespDefaultVO::emptyObject();
    int qty = 0;

    static RespUserItemVO create(std::vector<RespUserItemAttributesVO> attrs, const EUserItemClass* id, SharedJson item, int qty);

    const RecordType& recordType() const override;
};

}  // namespace rez
