/*
 * Fills the record of the social login offer in two ways: create takes the values as arguments,
 * while recordType hands out the table of named fields through which JSON is imported.
 */
#include "platform/services/serverapi/responsesvo/facebook/RespBenefitsFacebookDataVO.hpp"

#include <utility>

#include "platform/vo/RecordType.hpp"

namespace rez {

RespBenefitsFacebookDataVO RespBenefitsFacebookDataVO::create(std::string filter, std::string popup_title,
                                                              std::string popup_content, int bonus, bool show_popup,
                                                              int show_popup_after, std::string button_text) {
    RespBenefitsFacebookDataVO record;
    // The strings arrive by value and are moved in, so a caller that passes temporaries pays for
    // no copy.
    record.filter = std::move(filter);
    record.popup_title = std::move(popup_title);
    record.popup_content = std::move(popup_content);
    record.bonus = bonus;
    record.show_popup = show_popup;
    record.show_popup_after = show_popup_after;
    record.button_text = std::move(button_text);
    return record;
}

const RecordType& RespBenefitsFacebookDataVO::recordType() const {
    using R = RespBenefitsFacebookDataVO;
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends. A new member needs its own entry here to be imported.
    static const RecordType TYPE{
        "RespBenefitsFacebookDataVO",
        {RecordField::of("filter", &R::filter), RecordField::of("popup_title", &R::popup_title),
         RecordField::of("popup_content", &R::popup_content), RecordField::of("bonus", &R::bonus),
         RecordField::of("show_popup", &R::show_popup), RecordField::of("show_popup_after", &R::show_popup_after),
         RecordField::of("button_text", &R::button_text)}};
    return TYPE;
}

}  // namespace rez
