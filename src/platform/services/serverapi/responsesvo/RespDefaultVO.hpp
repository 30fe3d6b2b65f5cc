#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string_view>

#include "platform/events/EventData.hpp"
#include "platform/vo/FieldImport.hpp"
#include "platform/vo/RecordField.hpp"
#include "platform/vo/ValueObject.hpp"

namespace rez {

/// What every REST reply holds besides its data: its server events as sent, and whether the data is unchanged.
class RespDefaultVO : public ValueObject {
public:
    /// The reply's server events, a list of {t, d}.
    SharedJson e = emptyList();
    /// 1 when the data is unchanged since the hash the call sent; the caller then keeps its own copy.
    int c = 0;

    static RespDefaultVO create(SharedJson e);

    const RecordType& recordType() const override;

    /// The shared empty list and object that free JSON fields start with.
    static SharedJson emptyList();
    static SharedJson emptyObject();

    /// A field holding free JSON, shared once imported: any list, or any value but null.
    static RecordField jsonField(std::string_view name, std::function<SharedJson&(ValueObject&)> member, JsonKind kind);
};

}  // namespace rez
