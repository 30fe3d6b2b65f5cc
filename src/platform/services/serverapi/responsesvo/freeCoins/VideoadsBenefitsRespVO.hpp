#pragma once

#include <string>

#include "platform/services/serverapi/responsesvo/RespDefaultVO.hpp"
#include "platform/services/serverapi/responsesvo/freeCoins/VideoadsBenefitsRespDataVO.hpp"

namespace rez {

/// The reply to the request for the rewarded-video offer.
class VideoadsBenefitsRespVO : public RespDefaultVO {
public:
    VideoadsBenefitsRespDataVO d;
    /// Whether the reply carried its data record at all: without it the game's own offer stands.
    bool hasData = false;
    /// The hash of this data, sent back to ask whether it changed.
    std::string h;

    static VideoadsBenefitsRespVO create(VideoadsBenefitsRespDataVO d);

    const RecordType& recordType() const override;
};

}  // namespace rez
