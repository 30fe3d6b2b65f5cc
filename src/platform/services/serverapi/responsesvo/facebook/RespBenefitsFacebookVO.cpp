/*
 * Wraps the social login offer as a reply, adding its data and hash to the fields of the base
 * reply.
 */
#include "platform/services/serverapi/responsesvo/facebook/RespBenefitsFacebookVO.hpp"

#include <utility>

#include "platform/vo/RecordType.hpp"

namespace rez {

RespBenefitsFacebookVO RespBenefitsFacebookVO::create(RespBenefitsFacebookDataVO d) {
    RespBenefitsFacebookVO record;
    record.d = std::move(d);
    return record;
}

const RecordType& RespBenefitsFacebookVO::recordType() const {
    // The inherited "e" and "c" are listed again because this table replaces the base one; it does
    // not extend it.
    static const RecordType TYPE{
        "RespBenefitsFacebookVO",
        {jsonField(
             "e", [](ValueObject& record) -> SharedJson& { return static_cast<RespBenefitsFacebookVO&>(record).e; },
             JsonKind::LIST),
         RecordField::of("c", &RespBenefitsFacebookVO::c), RecordField::of("d", &RespBenefitsFacebookVO::d),
         RecordField::of("h", &RespBenefitsFacebookVO::h)}};
    return TYPE;
}

}  // namespace rez
