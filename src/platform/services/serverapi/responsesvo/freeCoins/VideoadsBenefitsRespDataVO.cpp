/*
 * Fills the rewarded-video offer, from arguments through create or from JSON through the field
 * table of recordType.
 */
#include "platform/services/serverapi/responsesvo/freeCoins/VideoadsBenefitsRespDataVO.hpp"

#include <utility>

#include "platform/vo/RecordType.hpp"

namespace rez {

VideoadsBenefitsRespDataVO VideoadsBenefitsRespDataVO::create(bool enabled, int time_to_next_video, int bonus,
                                                              std::string popup_title, std::string popup_content,
                                                              std::string image, std::string button_text) {
    // Members without a parameter keep their defaults, which here concerns the id.
    VideoadsBenefitsRespDataVO record;
    record.enabled = enabled;
    record.time_to_next_video = time_to_next_video;
    record.bonus = bonus;
    // The last four parameters are all strings, so two swapped arguments still compile. Their
    // order differs from that of the members, which put button_text before image.
    record.popup_title = std::move(popup_title);
    record.popup_content = std::move(popup_content);
    record.image = std::move(image);
    record.button_text = std::move(button_text);
    return record;
}

const RecordType& VideoadsBenefitsRespDataVO::recordType() const {
    using R = VideoadsBenefitsRespDataVO;
    // The table also lists the id, which create does not take, so an imported offer can carry one.
    // Each entry ties a field name to its member by pointer, so the order of entries need not
    // match the class.
    static const RecordType TYPE{
        "VideoadsBenefitsRespDataVO",
        {RecordField::of("enabled", &R::enabled), RecordField::of("time_to_next_video", &R::time_to_next_video),
         RecordField::of("bonus", &R::bonus), RecordField::of("popup_title", &R::popup_title),
         RecordField::of("popup_content", &R::popup_content), RecordField::of("button_text", &R::button_text),
         RecordField::of("image", &R::image), RecordField::of("id", &R::id)}};
    return TYPE;
}

}  // namespace rez
