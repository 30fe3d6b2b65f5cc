/*
 * Shows a message of a width chosen by the derived step, lays an unseen cover over the draw pile
 * and sets the step to complete after HIDE_TIME. The rest of the table gets no cover.
 */
#include "app/views/common/tutorial/GoldCardCountTutorial.hpp"

#include "engine/display/Quad.hpp"

namespace rez {

namespace {

// The cover is a little larger than a card, to take touches on the pile's edge too.
constexpr double COVER_WIDTH = 1.05;
constexpr double COVER_HEIGHT = 1.1;
constexpr double MESSAGE_Y = -0.32;

}  // namespace

GoldCardCountTutorial::GoldCardCountTutorial(const PopupClass& popupClass, SharedPopupOptions options, double messageWidth)
    : AbstractTutorial(popupClass, std::move(options)), _messageWidth(messageWidth) {}

GoldCardCountTutorial::~GoldCardCountTutorial() = default;

void GoldCardCountTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    const auto width = static_cast<float>(cardWidth() * COVER_WIDTH);
    const auto height = static_cast<float>(cardHeight() * COVER_HEIGHT);
    _drawPileCover = std::make_shared<Quad>(width, height, 0x000000);
    // Fully transparent, so the pile looks unchanged while the cover lies over it.
    _drawPileCover->setAlpha(0);
    // Asks with the cover's size, not the card's, so that the corner fits the larger box: a 100 by
    // 140 card gives 105 by 154.
    const Point corner = deckCardCoords(width, height);
    // The corner is a screen position, while the view's origin is the middle of the screen, so
    // half the screen is taken off each axis.
    _drawPileCover->setPosition(static_cast<float>(corner.x - *_w / 2), static_cast<float>(corner.y - *_h / 2));
    backgroundLayer()->addChild(_drawPileCover);
    addDialogBox(message(), 0, MESSAGE_Y * *_h, _messageWidth);
    completeAfter(HIDE_TIME);
}

void GoldCardCountTutorial::preDestroy() {
    AbstractTutorial::preDestroy();
    _drawPileCover.reset();
}

}  // namespace rez
