#pragma once

#include <string>

#include "platform/vo/ValueObject.hpp"

namespace rez {

/// The rewarded-video offer: whether there is one, when the next may be watched, what it pays, and its popup.
class VideoadsBenefitsRespDataVO : public ValueObject {
public:
    bool enabled = false;
    /// Seconds until the next video may be watched.
    int time_to_next_video = 0;
    /// Coins for one watched video.
    int bonus = 0;
    std::string popup_title;
    std::string popup_content;
    std::string button_text;
    std::string image;
    /// The offer's id, reported back when its reward is collected.
    std::string id;

    /// The picture comes before the button's text here; the id is left empty.
    static VideoadsBenefitsRespDataVO create(bool enabled, int time_to_next_video, int bonus, std::string popup_title,
                                             std::string popup_content, std::string image, std::string button_text);

    const RecordType& recordType() const override;
};

}  // namespace rez
