#pragma once

#include <string>

#include "platform/services/serverapi/responsesvo/RespDefaultVO.hpp"

namespace rez {

/// One named attribute of an owned item, such as the amount of a daily bonus under "bonus".
class RespUserItemAttributesVO : public ValueObject {
public:
    std::string name;
    /// Any JSON value but null.
    SharedJson value = RespDefaultVO::emptyObject();
    std::string type;
    std::string dataType;

    static RespUserItemAttributesVO create(std::string name, SharedJson value, std::string type, std::string dataType);

    const RecordType& recordType() const override;
};

}  // namespace rez
