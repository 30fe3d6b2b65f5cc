/*
 * Draws the common dialog background from a record of design sizes and places things against it.
 * Coordinates have their origin at the panel's middle with y growing downwards, so the container
 * passed in must be centred the same way. The gradient's top and foot, from innerTop and
 * innerBottom, anchor the light and the tray. The methods add to the caller's container in call
 * order, so addTo comes before whatever should lie over the panel.
 */
#include "app/views/common/popups/DialogPanel.hpp"

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr Rgb INNER_TOP = 0x644194;
constexpr Rgb INNER_BOTTOM = 0x412F72;
constexpr Rgb GLOW = 0xDFA1FF;
constexpr int INNER_CORNER = 16;
/// The tray's rounded ends, in design pixels of its picture; only the column between them stretches.
constexpr float TRAY_CAP = 36;
/// The tray stands this far inside the inner gradient's foot.
constexpr float TRAY_INSET = 4;
/// The close button's origin lies this far inside the panel's top-right corner, so that its disc rides the rim.
constexpr double CLOSE_INSET = 16;

}  // namespace

// The height is cut to whole pixels before it is halved, and the halving is an integer division
// too, so the edge falls on a whole pixel: a scaled height of 289 is taken up by 144.
float DialogPanel::innerTop(double sf) const {
    return static_cast<float>(truncateToInt(INNER_Y * sf) - truncateToInt(innerHeight * sf) / 2);
}

// Uses the same truncated height as the gradient's texture in addTo, so the foot matches what is
// drawn.
float DialogPanel::innerBottom(double sf) const { return innerTop(sf) + static_cast<float>(truncateToInt(innerHeight * sf)); }

std::shared_ptr<NineSlice> DialogPanel::addTo(Container& into, const TextureAtlas& atlas, TextureUtil& util, double sf) const {
    auto panel = UiFactory::createPurplePopupBkg(atlas, width, height, sf);
    into.addChild(panel);
    into.addChild(centredImage(util.createTexture(truncateToInt(innerWidth * sf), truncateToInt(innerHeight * sf),
                                                  {INNER_TOP, INNER_BOTTOM}, truncateToInt(INNER_CORNER * sf), 90),
                               innerTop(sf)));
    // When glowAbove is set, it is how far the light's middle stands above the panel's. With 40
    // and a light 220 high at scale 1, its top is -40 - 110 = -150.
    const int lightHeight = truncateToInt(glowHeight * sf);
    // By default the light fills the upper part of the gradient, from its top down.
    const float lightTop = glowAbove ? static_cast<float>(-*glowAbove * sf - lightHeight / 2.0) : innerTop(sf);
    into.addChild(centredImage(
        util.createEllipseTexture(truncateToInt(glowWidth * sf), lightHeight, {GLOW, GLOW}, 0, 0, {glowOpacity, 0.0f}, {0, 255}),
        lightTop));
    return panel;
}

// `top` is measured down from the panel's upper edge. Only `top` and `gap` are scaled, as the
// pictures' heights are already measured ones. For a panel 340 high, a top of 32 and a gap of 10
// at scale 1, the first picture starts at -138 and, if it is 40 high, the second at -88. The
// images come back in the order of the pictures.
std::vector<std::shared_ptr<Image>> DialogPanel::addColumn(Container& into, const std::vector<std::shared_ptr<Texture>>& pictures,
                                                           double top, double gap, double sf) const {
    std::vector<std::shared_ptr<Image>> column;
    auto y = static_cast<float>((-height / 2.0 + top) * sf);
    for (const auto& picture : pictures) {
        column.push_back(centredImage(picture, y));
        into.addChild(column.back());
        y += column.back()->height() + static_cast<float>(gap * sf);
    }
    return column;
}

// Without the picture nothing is added and null is returned, which the caller must allow for.
std::shared_ptr<ThreeSlice> DialogPanel::addButtonTray(Container& into, const TextureAtlas& atlas, int width, double sf) const {
    auto texture = atlas.texture("buttons-purple-background");
    if (!texture) return nullptr;
    const auto cap = static_cast<float>(TRAY_CAP * sf);
    // What the two caps leave is the part that stretches: a picture 200 wide at scale 1 keeps 36
    // at either end and stretches the 128 between.
    auto tray = std::make_shared<ThreeSlice>(texture, cap, texture->width() - 2 * cap);
    tray->setWidth(static_cast<float>(truncateToInt(width * sf)));
    // The width has to be set first, since centring reads it. With the gradient's foot at 144 and
    // a tray 60 high at scale 1, the top is 144 - 4 - 60 = 80.
    tray->setPosition(-tray->width() / 2, innerBottom(sf) - static_cast<float>(TRAY_INSET * sf) - tray->height());
    into.addChild(tray);
    return tray;
}

}  // namespace rez

namespace rez {

// Needs only the panel's width and height, which is why CoinStorePopup can use it with a record
// that sets just those two. A panel of 563 by 340 at scale 1 puts the button at 265.5, -154.
void DialogPanel::placeCloseButton(DisplayObject& button, double sf) const {
    button.setPosition(static_cast<float>(truncateToInt(width * sf) / 2.0 - CLOSE_INSET * sf),
                       static_cast<float>(-truncateToInt(height * sf) / 2.0 + CLOSE_INSET * sf));
}

}  // namespace rez
