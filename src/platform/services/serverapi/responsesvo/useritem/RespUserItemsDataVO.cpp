/*
 * Fills the data part of the player's items reply, holding two independent lists.
 */
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemsDataVO.hpp"

#include <utility>

#include "platform/vo/RecordType.hpp"

namespace rez {

RespUserItemsDataVO RespUserItemsDataVO::create(std::vector<std::string> collection_items, std::vector<RespUserItemVO> items) {
    RespUserItemsDataVO record;
    // Both lists are moved in whole, so their order and any duplicates stay as given, and an empty
    // list is kept as empty.
    record.collection_items = std::move(collection_items);
    record.items = std::move(items);
    return record;
}

const RecordType& RespUserItemsDataVO::recordType() const {
    static const RecordType TYPE{"RespUserItemsDataVO",
                                 {RecordField::of("collection_items", &RespUserItemsDataVO::collection_items),
                                  RecordField::of("items", &RespUserItemsDataVO::items)}};
    return TYPE;
}

}  // namespace rez
