#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/popups/AbstractPopup.hpp"

namespace rez {

class Scale3ZoneButton;
struct TutorialDialogOptions;

/// The dialog that opens or closes a tutorial game: a purple panel with a large gold title, the rule under it,
/// a short line of text and, on the tray at its foot, a green button that confirms it. A text its request leaves
/// out is drawn with the dialog's own default. A new player has nothing else to press while it shows, so the
/// Back key leaves it where it is.
class TutorialGameDialog : public AbstractPopup {
public:
    /// Design pixels: the button's width, the title's and the line's letter sizes, and the share of the panel's
    /// width that the title and the line may take at most.
    static constexpr int BUTTON_WIDTH = 150;
    static constexpr double TITLE_SIZE = 60;
    static constexpr double SUBTITLE_SIZE = 20;
    static constexpr double TITLE_WIDTH_SHARE = 0.8;
    static constexpr double SUBTITLE_WIDTH_SHARE = 0.9;

    /// The texts a dialog shows when its request names none.
    struct Texts {
        std::string_view title;
        std::string_view subTitle;
        std::string_view button;
    };

    ~TutorialGameDialog() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The texts as drawn.
    std::string title() const;
    std::string subTitle() const;
    std::string buttonLabel() const;
    /// None when the dialog has no button.
    const std::shared_ptr<Scale3ZoneButton>& button() const { return _button; }

protected:
    TutorialGameDialog(const PopupClass& popupClass, SharedPopupOptions options, Texts defaults);

    /// Puts what stands on the tray, its middle at `trayMiddle`: the button, by default.
    virtual void addFoot(float trayMiddle);
    void onKeyBackPressed() override;

    const TutorialDialogOptions* dialogOptions() const;
    const std::shared_ptr<TextureAtlas>& pictures() const { return _pictures; }

private:
    Texts _defaults;
    std::shared_ptr<TextureAtlas> _pictures;
    std::shared_ptr<Scale3ZoneButton> _button;
};

}  // namespace rez
