/*
 * Wraps the rewarded-video offer as a reply and notes during import whether the data record was
 * there.
 */
#include "platform/services/serverapi/responsesvo/freeCoins/VideoadsBenefitsRespVO.hpp"

#include <utility>

#include "platform/vo/RecordType.hpp"

namespace rez {

VideoadsBenefitsRespVO VideoadsBenefitsRespVO::create(VideoadsBenefitsRespDataVO d) {
    VideoadsBenefitsRespVO record;
    record.d = std::move(d);
    return record;
}

const RecordType& VideoadsBenefitsRespVO::recordType() const {
    // This table stands in for the base one, so "e" and "c" must be repeated here.
    static const RecordType TYPE{
        "VideoadsBenefitsRespVO",
        {jsonField(
             "e", [](ValueObject& record) -> SharedJson& { return static_cast<VideoadsBenefitsRespVO&>(record).e; },
             JsonKind::LIST),
         RecordField::of("c", &VideoadsBenefitsRespVO::c),
         RecordField("d",
                     [data = RecordField::of("d", &VideoadsBenefitsRespVO::d)](ValueObject& record, const nlohmann::json& value,
                                                                               const ImportSite& site) {
                         // The plain field, captured as data, does the import, and the flag is
                         // raised after it. Should the import throw, hasData keeps its earlier
                         // value, so the flag is not raised for a record that was only partly
                         // read.
                         data.import(record, value, site);
                         static_cast<VideoadsBenefitsRespVO&>(record).hasData = true;
                     }),
         RecordField::of("h", &VideoadsBenefitsRespVO::h)}};
    return TYPE;
}

}  // namespace rez
