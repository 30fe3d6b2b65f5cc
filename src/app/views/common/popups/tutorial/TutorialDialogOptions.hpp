#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IPopup.hpp"

namespace rez {

class ConfigFeature;

/// What the dialogs that open and close the tutorial games show: a title, a line under it, and either the
/// button's label or, for the dialog that closes the second game, the seconds after which the game is over.
/// A text left out is drawn with the dialog's own default.
struct TutorialDialogOptions final : PopupOptions {
    /// Seconds from the dialog after the second game to the game's end, unless configured.
    static constexpr double DEFAULT_DELAY = 1;

    std::optional<std::string> title;
    std::optional<std::string> subTitle;
    std::optional<std::string> button;
    std::optional<double> delay;

    nlohmann::json toJson() const override;

    /// The offer of the first game: its defaults, each replaced by the `tutorial` feature's own text when the
    /// feature is on and that text is there and not empty.
    static std::shared_ptr<TutorialDialogOptions> offer(const ConfigFeature* tutorial);
    /// The dialogs after the first and the second game: their defaults, or, while the feature is on, its texts as
    /// they stand; a delay that the feature does not give as a number is the default one.
    static std::shared_ptr<TutorialDialogOptions> firstRoundEnd(const ConfigFeature* tutorial);
    static std::shared_ptr<TutorialDialogOptions> secondRoundEnd(const ConfigFeature* tutorial);
};

}  // namespace rez
