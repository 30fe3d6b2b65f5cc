#pragma once

#include <string>

#include "platform/services/serverapi/responsesvo/RespDefaultVO.hpp"
#include "platform/services/serverapi/responsesvo/facebook/RespBenefitsFacebookDataVO.hpp"

namespace rez {

/// The reply to the request for what a social login would bring.
class RespBenefitsFacebookVO : public RespDefaultVO {
public:
    RespBenefitsFacebookDataVO d;
    /// The hash of this data, sent back to ask whether it changed.
    std::string h;

    static RespBenefitsFacebookVO create(RespBenefitsFacebookDataVO d);

    const RecordType& recordType() const override;
};

}  // namespace rez
