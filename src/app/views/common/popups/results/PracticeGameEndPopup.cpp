/*
 * Adds two buttons and the corner ornament to the result frame, and gives subclasses a way to put
 * caption images on it. No press is handled here: the buttons are exposed through accessors for
 * other code to listen to.
 */
#include "app/views/common/popups/results/PracticeGameEndPopup.hpp"

#include "app/views/common/UiFactory.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez {

namespace {

/// The buttons' middles lie this share of the frame's width either side of the popup's middle.
constexpr double BUTTON_X_SHARE = 0.22;

}  // namespace

// A plain descriptor with no factory, as the concrete subclasses bring their own; its parent is
// AbstractPopup because GameEndPopup declares no descriptor.
const ClassDescriptor PracticeGameEndPopup::CLASS{"app.views.common.popups.results::PracticeGameEndPopup", &AbstractPopup::CLASS,
                                                  true};

PracticeGameEndPopup::PracticeGameEndPopup(const PopupClass& popupClass, SharedPopupOptions options)
    : GameEndPopup(popupClass, std::move(options)) {}

PracticeGameEndPopup::~PracticeGameEndPopup() = default;

void PracticeGameEndPopup::postConstruct() {
    GameEndPopup::postConstruct();
    if (!pictures()) return;
    const double sf = *_sf;
    _playAgainBtn = _uiFactory->createGreenBrickButton(*pictures(), "Play Again", BUTTON_WIDTH, sf);
    _lobbyBtn = _uiFactory->createPurpleBrickButton(*pictures(), "Back to Lobby", BUTTON_WIDTH, sf);
    // At a scale of 1 this is 0.22 * 562 = 123.64, cut to 123: the middles lie 246 apart, which
    // leaves 29 between two buttons 217 wide.
    const auto x = static_cast<float>(truncateToInt(BUTTON_X_SHARE * frameWidth()));
    _playAgainBtn->setPosition(-x, trayMiddle());
    _lobbyBtn->setPosition(x, trayMiddle());
    addChild(_playAgainBtn);
    addChild(_lobbyBtn);
    // Added after the buttons, so that it is drawn over them.
    addDecoration();
}

void PracticeGameEndPopup::preDestroy() {
    GameEndPopup::preDestroy();
    _playAgainBtn.reset();
    _lobbyBtn.reset();
}

void PracticeGameEndPopup::addCaption(std::string_view key, double bottom) {
    if (!texts()) return;
    auto caption = std::make_shared<Image>(texts()->texture(key));
    // With the pivot on the bottom edge, captions of different heights keep their base line and
    // grow upwards.
    caption->setPivot(caption->width() / 2, caption->height());
    caption->setPosition(0, static_cast<float>(truncateToInt(bottom * *_sf)));
    caption->setTouchable(false);
    addChild(caption);
}

}  // namespace rez
