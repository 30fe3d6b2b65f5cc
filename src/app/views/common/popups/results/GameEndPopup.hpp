#pragma once

#include <memory>

#include "app/views/common/popups/AbstractPopup.hpp"

namespace rez {

class ThreeSlice;
class ZoneButton;

/// The frame of the simple result popups: the purple panel with its light and the button tray, drawn once as one
/// still picture behind the rest, the close button, and the card ornament on the frame's corner.
class GameEndPopup : public AbstractPopup {
public:
    ~GameEndPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<ZoneButton>& closeBtn() const { return _closeBtn; }

protected:
    GameEndPopup(const PopupClass& popupClass, SharedPopupOptions options);

    /// The frame's size, scaled.
    float frameWidth() const;
    float frameHeight() const;
    /// The middle of the tray, below the popup's middle; 0 before the frame is built.
    float trayMiddle() const { return _trayMiddle; }
    /// The card ornament on the frame's corner, over what stands on the tray; called once the buttons are placed.
    void addDecoration();
    /// The two atlases the frame is drawn from; none when one is missing, and then nothing is built.
    const std::shared_ptr<TextureAtlas>& pictures() const { return _pictures; }
    const std::shared_ptr<TextureAtlas>& texts() const { return _texts; }

private:
    std::shared_ptr<TextureAtlas> _pictures;
    std::shared_ptr<TextureAtlas> _texts;
    std::shared_ptr<ZoneButton> _closeBtn;
    float _trayMiddle = 0;
};

}  // namespace rez
