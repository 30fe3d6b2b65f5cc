#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/IPopup.hpp"

namespace rez {

/// The welcome bonus's request: the coins it gives, which doubling gives again, and the doubling's price text.
struct WelcomeBonusOptions : PopupOptions {
    std::int32_t quantity = 0;
    std::string price;

    nlohmann::json toJson() const override;
};

}  // namespace rez
