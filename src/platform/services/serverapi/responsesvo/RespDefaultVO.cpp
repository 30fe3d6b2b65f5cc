/*
 * Builds the base reply record and the import step for fields of free JSON. Each such field is a
 * RecordField whose step lets FieldImport fill a local value, then puts that value behind a shared
 * const pointer in the member, so holders share one unchanging copy. The empty list and object are
 * built once, on first use, and handed out again after that.
 */
#include "platform/services/serverapi/responsesvo/RespDefaultVO.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/vo/RecordType.hpp"

namespace rez {

RespDefaultVO RespDefaultVO::create(SharedJson e) {
    RespDefaultVO record;
    record.e = std::move(e);
    return record;
}

const RecordType& RespDefaultVO::recordType() const {
    static const RecordType TYPE{
        "RespDefaultVO",
        {jsonField(
             "e", [](ValueObject& record) -> SharedJson& { return static_cast<RespDefaultVO&>(record).e; }, JsonKind::LIST),
         RecordField::of("c", &RespDefaultVO::c)}};
    return TYPE;
}

SharedJson RespDefaultVO::emptyList() {
    static const SharedJson EMPTY = std::make_shared<const nlohmann::json>(nlohmann::json::array());
    return EMPTY;
}

SharedJson RespDefaultVO::emptyObject() {
    static const SharedJson EMPTY = std::make_shared<const nlohmann::json>(nlohmann::json::object());
    return EMPTY;
}

RecordField RespDefaultVO::jsonField(std::string_view name, std::function<SharedJson&(ValueObject&)> member, JsonKind kind) {
    // The lambda keeps the name as a view, not a copy, so its text must outlive the field; string
    // literals do. The member accessor gets the record at import time, which lets one static table
    // serve each instance.
    return RecordField(
        name, [name, member = std::move(member), kind](ValueObject& record, const nlohmann::json& value, const ImportSite& site) {
            // The import checks and converts into a value of the field's kind, which is then shared as it stands.
            nlohmann::json target = kind == JsonKind::LIST ? nlohmann::json::array() : nlohmann::json::object();
            FieldImport::jsonField(site, name, value, kind, target);
            member(record) = std::make_shared<const nlohmann::json>(std::move(target));
        });
}

}  // namespace rez
