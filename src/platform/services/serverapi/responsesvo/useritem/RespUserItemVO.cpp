/*
 * Fills one owned item, joining its attributes, its class, its quantity and its record of free
 * JSON.
 */
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemVO.hpp"

#include <utility>

#include "platform/vo/RecordType.hpp"

namespace rez {

RespUserItemVO RespUserItemVO::create(std::vector<RespUserItemAttributesVO> attrs, const EUserItemClass* id, SharedJson item,
                                      int qty) {
    RespUserItemVO record;
    record.attrs = std::move(attrs);
    // The pointer is stored as it comes and is not owned. It may be null, so readers must check it
    // before use; the constants it can point to live as long as the program.
    record.id = id;
    record.item = std::move(item);
    record.qty = qty;
    return record;
}

const RecordType& RespUserItemVO::recordType() const {
    static const RecordType TYPE{
        "RespUserItemVO",
        {RecordField::of("attrs", &RespUserItemVO::attrs), RecordField::of("id", &RespUserItemVO::id),
         RespDefaultVO::jsonField(
             "item", [](ValueObject& record) -> SharedJson& { return static_cast<RespUserItemVO&>(record).item; },
             JsonKind::OBJECT),
         RecordField::of("qty", &RespUserItemVO::qty)}};
    return TYPE;
}

}  // namespace rez
