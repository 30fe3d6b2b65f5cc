/*
 * Wraps the player's items as a reply, with the base fields and a hash beside the data.
 */
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemsVO.hpp"

#include <utility>

#include "platform/vo/RecordType.hpp"

namespace rez {

RespUserItemsVO RespUserItemsVO::create(RespUserItemsDataVO d) {
    // Only the data is set below: the events stay the shared empty list, c stays 0 and the hash
    // stays empty.
    RespUserItemsVO record;
    record.d = std::move(d);
    return record;
}

const RecordType& RespUserItemsVO::recordType() const {
    static const RecordType TYPE{
        "RespUserItemsVO",
        {jsonField(
             "e", [](ValueObject& record) -> SharedJson& { return static_cast<RespUserItemsVO&>(record).e; }, JsonKind::LIST),
         RecordField::of("c", &RespUserItemsVO::c), RecordField::of("d", &RespUserItemsVO::d),
         RecordField::of("h", &RespUserItemsVO::h)}};
    return TYPE;
}

}  // namespace rez
