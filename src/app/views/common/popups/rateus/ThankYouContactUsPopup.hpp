#pragma once

#include "app/views/common/popups/rateus/ThankYouRateNowPopup.hpp"

namespace rez {

/// The thanks for a poor rating, which offers to reach support: "Contact Us" has the controller open its link.
class ThankYouContactUsPopup : public ThankYouRateNowPopup {
public:
    static const PopupClass CLASS;

    explicit ThankYouContactUsPopup(const SharedPopupOptions& options = nullptr);
    ~ThankYouContactUsPopup() override;

    std::string description() const override;
    std::string btnLabel() const override;
    std::string storeName() const override;
};

}  // namespace rez
