#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/core/ClockHandle.hpp"

namespace rez {

/// What a message popup shows.
struct GenericPopupOptions : PopupOptions {
    std::optional<std::string> title;
    std::optional<std::string> text;
    /// The atlas with "delimiter" and "popup-purple-background"; "permanent-assets" when absent or empty.
    std::optional<std::string> atlas;
    /// Seconds after which the popup confirms itself; absent, it stays until closed from outside.
    std::optional<double> delay;

    nlohmann::json toJson() const override;

    static constexpr std::string_view TITLE_CONNECTION_LOST = "Connection Lost";
    static constexpr std::string_view TEXT_TO_LOBBY = "Redirecting to lobby";
    /// Seconds until the redirect dialog confirms itself.
    static constexpr double REDIRECT_DIALOG_DELAY = 2;
    /// The dialog that supervisors show on their way back to the lobby: its title, "Redirecting to lobby", and
    /// confirming itself after two seconds.
    static std::shared_ptr<GenericPopupOptions> redirectToLobby(std::string_view title = TITLE_CONNECTION_LOST);
};

/// A titled message on the purple panel, its height following its texts; it can confirm itself after a delay.
/// The Back key does nothing to it.
class GenericPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    explicit GenericPopup(const SharedPopupOptions& options, const PopupClass& popupClass = CLASS);
    ~GenericPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The title the dialog shows.
    virtual std::string title() const;

protected:
    virtual std::string description() const;
    /// -1 when it does not confirm itself.
    virtual double delay() const;
    void onKeyBackPressed() override {}

private:
    ClockHandle _selfConfirmation;
};

}  // namespace rez
