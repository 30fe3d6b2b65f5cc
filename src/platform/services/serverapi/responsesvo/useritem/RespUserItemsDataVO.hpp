#pragma once

#include <string>
#include <vector>

#include "platform/services/serverapi/responsesvo/useritem/RespUserItemVO.hpp"

namespace rez {

/// The player's items: the collection items collected, by id, and the items owned.
class RespUserItemsDataVO : public ValueObject {
public:
    std::vector<std::string> collection_items;
    std::vector<RespUserItemVO> items;

    static RespUserItemsDataVO create(std::vector<std::string> collection_items, std::vector<RespUserItemVO> items);

    const RecordType& recordType() const override;
};

}  // namespace rez
