#pragma once

#include "app/views/common/popups/AbstractPopup.hpp"

namespace rez {

class Scale3ZoneButton;

/// Tells the player that the game cannot reach its servers and offers a practice game offline. Its mediator
/// starts the match from the button and confirms the popup once the match is under way; Back declines it.
class NoNetworkPopup final : public AbstractPopup {
public:
    static const PopupClass CLASS;

    /// The options are not used.
    explicit NoNetworkPopup(const SharedPopupOptions& options = nullptr);
    ~NoNetworkPopup() override;

    void postConstruct() override;

    /// The "Play Offline" button; none until the popup is built.
    const std::shared_ptr<Scale3ZoneButton>& offlineBtn() const { return _offlineBtn; }

private:
    std::shared_ptr<Scale3ZoneButton> _offlineBtn;
};

}  // namespace rez
