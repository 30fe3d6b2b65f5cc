#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class IBrowser;
class Scale3ZoneButton;

/// What the update offer shows and where its button leads.
struct UpdateApplicationOfferPopupOptions : PopupOptions {
    /// The atlas with the popup's pictures; "permanent-assets" when absent or empty.
    std::optional<std::string> atlas;
    std::optional<std::string> title;
    std::optional<std::string> text;
    std::optional<std::string> buttonText;
    /// The new version's store page, as the back end sent it.
    std::optional<std::string> url;

    nlohmann::json toJson() const override;
};

/// Tells the player that this version may no longer be played and opens the new version's store page from its
/// button, as often as it is pressed. It stays for the rest of the run: start-up has stopped behind it, so
/// it ignores the Back key.
class UpdateApplicationOfferPopup final : public AbstractPopup {
public:
    static const PopupClass CLASS;

    explicit UpdateApplicationOfferPopup(const SharedPopupOptions& options);
    ~UpdateApplicationOfferPopup() override;

    void postConstruct() override;

    /// Only web pages and the store's own pages may be opened; the address then goes on whole, as one argument.
    static bool isStoreAddress(std::string_view address);

    const std::shared_ptr<Scale3ZoneButton>& updateButton() const { return _updateButton; }

protected:
    void onKeyBackPressed() override {}

private:
    void onUpdate();

    Inject<IBrowser> _browser;
    std::shared_ptr<Scale3ZoneButton> _updateButton;
};

}  // namespace rez
