/*
 * Computes the layout shared by the rating popups, with the origin at the panel's middle. Pictures
 * are added from back to front, and the placing helpers repeat the same truncated sizes, so that a
 * button or title set through them lines up with what addTo drew.
 */
#include "app/views/common/popups/rateus/RateUsFrame.hpp"

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/Quad.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr double LIGHT_SHARE = 0.8;
constexpr Rgb LIGHT = 0xDFA1FF;
// Design pixels. The band lies inside the panel's rim, across its whole foot.
constexpr double BAND_INSET = 20;
constexpr double BAND_HEIGHT = 84;
constexpr float BAND_ALPHA = 0.4f;
constexpr Rgb BAND = 0x12041F;
constexpr double DECORATION_SCALE = 0.8;
/// The ornament's bottom-left corner from the panel's, a little out over the rim as on the result dialogs.
constexpr double DECORATION_LEFT = -18;
constexpr double DECORATION_BELOW = 10;
constexpr double TITLE_TOP = 58;
constexpr double CLOSE_INSET = 16;

}  // namespace

void RateUsFrame::addTo(Container& into, const TextureAtlas& permanent, TextureUtil& util, double sf) {
    const int width = truncateToInt(POPUP_WIDTH * sf);
    const int height = truncateToInt(POPUP_HEIGHT * sf);
    into.addChild(UiFactory::createPurplePopupBkg(permanent, POPUP_WIDTH, POPUP_HEIGHT, sf));
    // Both stops have the same colour and only the opacity falls, from 0.45 to 0, so the light has
    // no visible edge. At scale 1 it measures 464 by 320.
    into.addChild(centredPicture(util.createEllipseTexture(
        truncateToInt(LIGHT_SHARE * width), truncateToInt(LIGHT_SHARE * height), {LIGHT, LIGHT}, 0, 0, {0.45f, 0.0f}, {0, 255})));
    const auto inset = static_cast<float>(truncateToInt(BAND_INSET * sf));
    auto band =
        std::make_shared<Quad>(static_cast<float>(width) - 2 * inset, static_cast<float>(truncateToInt(BAND_HEIGHT * sf)), BAND);
    band->setAlpha(BAND_ALPHA);
    // The quad is placed by its top-left corner. At scale 1 it is 540 wide and starts at -270, 200
    // - 20 - 84 = 96.
    band->setPosition(-static_cast<float>(width) / 2 + inset, static_cast<float>(height) / 2 - inset - band->height());
    into.addChild(band);
    if (auto texture = permanent.texture("rematch-dialog-decoration")) {
        auto decoration = std::make_shared<Image>(std::move(texture));
        // Scaled before it is placed, since the position subtracts the scaled height to put the
        // bottom edge 10 design pixels below the panel's.
        decoration->setScale(static_cast<float>(DECORATION_SCALE));
        decoration->setPosition(static_cast<float>(-width / 2.0 + DECORATION_LEFT * sf),
                                static_cast<float>(height / 2.0 + DECORATION_BELOW * sf) - decoration->height());
        into.addChild(decoration);
    }
}

float RateUsFrame::buttonY(double sf) {
    // Each term is truncated on its own, as in addTo, to stay on the band. At scale 1 this is 200
    // - 20 - 42 = 138, the middle of a band running from 96 to 180.
    return static_cast<float>(truncateToInt(POPUP_HEIGHT * sf) / 2 - truncateToInt(BAND_INSET * sf) -
                              truncateToInt(BAND_HEIGHT * sf) / 2);
}

float RateUsFrame::titleY(double sf) { return static_cast<float>(truncateToInt((-POPUP_HEIGHT / 2.0 + TITLE_TOP) * sf)); }

void RateUsFrame::placeCloseButton(DisplayObject& button, double sf) {
    button.setPosition(static_cast<float>(truncateToInt(POPUP_WIDTH * sf) / 2.0 - CLOSE_INSET * sf),
                       static_cast<float>(-truncateToInt(POPUP_HEIGHT * sf) / 2.0 + CLOSE_INSET * sf));
}

std::shared_ptr<Image> RateUsFrame::textLine(TextureUtil& util, const std::string& text, double sf) {
    GradientTextLook look;
    look.size = truncateToInt(TEXT_SIZE * sf);
    look.colors = {0xFFFFFF};
    auto line = centredPicture(util.createGradientedText(text, look));
    // At scale 1 the line may take 0.7 * 580 = 406 pixels. One of 812 is halved, and a shorter one
    // keeps its size, never being enlarged.
    const auto room = static_cast<float>(TEXT_WIDTH_SHARE * POPUP_WIDTH * sf);
    if (line->width() > room) line->setScale(room / line->width());
    line->setTouchable(false);
    return line;
}

}  // namespace rez
