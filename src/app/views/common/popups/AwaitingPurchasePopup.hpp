#pragma once

#include "app/views/common/popups/GenericPopup.hpp"

namespace rez {

/// "Purchase request" while the platform's billing and the back end settle a purchase. It has no buttons and
/// ignores Back; the store flows take it away. A more urgent popup destroys it rather than sending it back.
class AwaitingPurchasePopup : public GenericPopup {
public:
    static const PopupClass CLASS;
    static constexpr std::string_view TITLE = "Purchase request";
    static constexpr std::string_view TEXT = "Waiting for connection...";

    explicit AwaitingPurchasePopup(const SharedPopupOptions& options);
    ~AwaitingPurchasePopup() override;

    std::string title() const override { return std::string(TITLE); }

protected:
    std::string description() const override { return std::string(TEXT); }
};

}  // namespace rez
