/*
 * Builds the shared base of the result popups and leaves the contents to subclasses, which extend
 * postConstruct. The frame and tray are drawn into one flattened layer, then the close button goes
 * on top. A subclass checks that the atlases are there, places its buttons by trayMiddle(), and
 * calls addDecoration() last.
 */
#include "app/views/common/popups/results/GameEndPopup.hpp"

#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/DialogPanel.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

namespace {

constexpr DialogPanel PANEL{
    .width = 562, .height = 465, .innerWidth = 509, .innerHeight = 410, .glowWidth = 509, .glowHeight = 250};
constexpr int TRAY_WIDTH = 509;
/// The ornament's bottom-left corner from the frame's, in design pixels: a little out over the rim.
constexpr Point DECORATION_AT{-22, 14};

}  // namespace

GameEndPopup::GameEndPopup(const PopupClass& popupClass, SharedPopupOptions options)
    : AbstractPopup(popupClass, std::move(options)) {}

GameEndPopup::~GameEndPopup() = default;

// Cut to whole pixels after scaling: at 0.75 the frame is 421 wide (from 421.5) and 348 high (from
// 348.75).
float GameEndPopup::frameWidth() const { return static_cast<float>(truncateToInt(PANEL.width * *_sf)); }
float GameEndPopup::frameHeight() const { return static_cast<float>(truncateToInt(PANEL.height * *_sf)); }

void GameEndPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const double sf = *_sf;
    _pictures = atlas(AtlasEnum::PERMANENT_ASSETS);
    _texts = atlas(AtlasEnum::TEXTS_ASSETS);
    // Both atlases or neither: one found alone is dropped too, so a subclass can test either one
    // to learn whether the frame was built.
    if (!_pictures || !_texts) {
        _pictures.reset();
        _texts.reset();
        return;
    }

    auto backdrop = std::make_shared<Container>();
    PANEL.addTo(*backdrop, *_pictures, *_textureUtil, sf);
    auto tray = PANEL.addButtonTray(*backdrop, *_pictures, TRAY_WIDTH, sf);
    // Kept for subclasses, since the tray itself becomes part of the backdrop; without a tray the
    // value stays 0, the popup's middle.
    if (tray) _trayMiddle = tray->y() + tray->height() / 2;
    backdrop->flatten();
    backdrop->setTouchable(false);
    addChild(backdrop);

    _closeBtn = UiFactory::createPurpleCloseButton(*_pictures, sf);
    PANEL.placeCloseButton(*_closeBtn, sf);
    addChild(_closeBtn);
}

void GameEndPopup::addDecoration() {
    // The tray holds two buttons end to end, so the ornament stands on the frame's bottom-left corner, in front.
    if (!_pictures) return;
    const double sf = *_sf;
    auto decoration = std::make_shared<Image>(_pictures->texture("rematch-dialog-decoration"));
    // The corner is measured from the popup's middle, and the image's own height is taken off
    // because it is placed by its top edge. At 0.75, x is -210.5 - 16.5 = -227 and the bottom edge
    // lies at 174 + 10.5 = 184.5.
    decoration->setPosition(static_cast<float>(-frameWidth() / 2 + DECORATION_AT.x * sf),
                            static_cast<float>(frameHeight() / 2 + DECORATION_AT.y * sf) - decoration->height());
    decoration->setTouchable(false);
    addChild(decoration);
}

void GameEndPopup::preDestroy() {
    AbstractPopup::preDestroy();
    _closeBtn.reset();
}

}  // namespace rez
