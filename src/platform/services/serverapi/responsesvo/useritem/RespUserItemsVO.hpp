#pragma once

#include <string>

#include "platform/services/serverapi/responsesvo/RespDefaultVO.hpp"
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemsDataVO.hpp"

namespace rez {

/// The reply to the request for the player's items.
class RespUserItemsVO : public RespDefaultVO {
public:
    RespUserItemsDataVO d;
    /// The hash of this data, sent back to ask whether it changed.
    std::string h;

    static RespUserItemsVO create(RespUserItemsDataVO d);

    const RecordType& recordType() const override;
};

}  // namespace rez
