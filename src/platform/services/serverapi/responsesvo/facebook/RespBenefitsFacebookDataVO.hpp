#pragma once

#include <string>

#include "platform/vo/ValueObject.hpp"

namespace rez {

/// What the back end offers a guest for logging in with the social network, and the popup that tells it.
class RespBenefitsFacebookDataVO : public ValueObject {
public:
    std::string filter;
    std::string popup_title;
    std::string popup_content;
    /// Coins promised for the social login.
    int bonus = 0;
    bool show_popup = false;
    int show_popup_after = 0;
    std::string button_text;

    static RespBenefitsFacebookDataVO create(std::string filter, std::string popup_title, std::string popup_content, int bonus,
                                             bool show_popup, int show_popup_after, std::string button_text);

    const RecordType& recordType() const override;
};

}  // namespace rez
