/*
 * Fills one item attribute, whose value is free JSON held through a shared pointer. The class is
 * no reply itself and only borrows the JSON field helper and the empty default from the reply
 * base.
 */
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemAttributesVO.hpp"

#include <utility>

#include "platform/vo/RecordType.hpp"

namespace rez {

RespUserItemAttributesVO RespUserItemAttributesVO::create(std::string name, SharedJson value, std::string type,
                                                          std::string dataType) {
    RespUserItemAttributesVO record;
    record.name = std::move(name);
    // Moves the handle, not the JSON, so the record shares the caller's value. A null handle
    // passed here would replace the empty object that the member starts with.
    record.value = std::move(value);
    record.type = std::move(type);
    record.dataType = std::move(dataType);
    return record;
}

const RecordType& RespUserItemAttributesVO::recordType() const {
    static const RecordType TYPE{
        "RespUserItemAttributesVO",
        {RecordField::of("name", &RespUserItemAttributesVO::name),
         RespDefaultVO::jsonField(
             "value", [](ValueObject& record) -> SharedJson& { return static_cast<RespUserItemAttributesVO&>(record).value; },
             JsonKind::OBJECT),
         RecordField::of("type", &RespUserItemAttributesVO::type),
         RecordField::of("dataType", &RespUserItemAttributesVO::dataType)}};
    return TYPE;
}

}  // namespace rez
