#pragma once

#include "platform/events/EventData.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

/// The rating popup's request: the back end's prize record, whose `value` is the coins promised; none when the
/// configuration has none.
struct RateUsPopupOptions : PopupOptions {
    explicit RateUsPopupOptions(SharedJson prizeRecord) : prize(std::move(prizeRecord)) {}

    SharedJson prize;

    nlohmann::json toJson() const override;
};

}  // namespace rez
