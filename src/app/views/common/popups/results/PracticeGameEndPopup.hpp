#pragma once

#include <memory>

#include "app/views/common/popups/results/GameEndPopup.hpp"

namespace rez {

class Scale3ZoneButton;

/// The result of a practice game: "Play Again" and "Back to Lobby" on the result frame. It only shows them;
/// its mediator ("PracticeGameEndMediator") answers for it, and the Back key declines it.
class PracticeGameEndPopup : public GameEndPopup {
public:
    /// The class its mediator handles, with its direct subclasses.
    static const ClassDescriptor CLASS;
    static constexpr int BUTTON_WIDTH = 217;

    ~PracticeGameEndPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<Scale3ZoneButton>& playAgainBtn() const { return _playAgainBtn; }
    const std::shared_ptr<Scale3ZoneButton>& lobbyBtn() const { return _lobbyBtn; }

protected:
    PracticeGameEndPopup(const PopupClass& popupClass, SharedPopupOptions options);

    /// Puts a caption of the run-time text atlas with the middle of its bottom edge `bottom` design pixels below
    /// the popup's middle.
    void addCaption(std::string_view key, double bottom);

private:
    std::shared_ptr<Scale3ZoneButton> _playAgainBtn;
    std::shared_ptr<Scale3ZoneButton> _lobbyBtn;
};

}  // namespace rez
