/*
 * Builds the shared backdrop by adding pictures to a container from back to front: the panel, the
 * gradient, the light and, if the atlas has them, the ornaments. Sizes are scaled from design
 * pixels and cut to whole pixels, and positions are measured from the container's origin as the
 * middle. `placeCloseButton` works out the same panel size again, so both methods need the same
 * scale; calling it after `addTo` puts the button above the backdrop.
 */
#include "app/views/common/popups/freecoins/GreenOfferPanel.hpp"

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr Rgb INNER_TOP = 0x2F7A16;
constexpr Rgb INNER_BOTTOM = 0x174A0A;
constexpr Rgb GLOW = 0xE6FFB0;
/// The light covers this share of the gradient's width and its upper half.
constexpr double GLOW_WIDTH_SHARE = 0.95;
constexpr double GLOW_HEIGHT_SHARE = 0.7;
/// The close button's origin lies this far inside the panel's top-right corner, so that its disc rides the rim.
constexpr double CLOSE_INSET = 14;
/// The ornaments stand this far inside the panel's lower corners.
constexpr double ORNAMENT_INSET = 10;

}  // namespace

std::shared_ptr<NineSlice> GreenOfferPanel::addTo(Container& into, const TextureAtlas& permanent, TextureUtil& util,
                                                  double sf) const {
    auto panel = UiFactory::createGreenPopupBkg(permanent, width, height, sf);
    into.addChild(panel);
    // The inset is taken off both sides before scaling: a width of 400 at scale 1.5 gives (400 -
    // 44) * 1.5 = 534.
    const int innerWidth = truncateToInt((width - 2 * INNER_INSET) * sf);
    const int innerHeight = truncateToInt((height - 2 * INNER_INSET) * sf);
    into.addChild(
        centredImage(util.createTexture(innerWidth, innerHeight, {INNER_TOP, INNER_BOTTOM}, truncateToInt(INNER_CORNER * sf), 90),
                     static_cast<float>(-innerHeight / 2)));
    // The light shares the gradient's top edge, so its height is a share of the gradient's height,
    // not of the panel's.
    const int glowHeight = truncateToInt(innerHeight * GLOW_HEIGHT_SHARE);
    into.addChild(centredImage(util.createEllipseTexture(truncateToInt(innerWidth * GLOW_WIDTH_SHARE), glowHeight, {GLOW, GLOW},
                                                         0, 0, {0.4f, 0.0f}, {0, 255}),
                               static_cast<float>(-innerHeight / 2)));
    if (const auto ornament = permanent.texture("rematch-dialog-decoration")) {
        const float halfWidth = static_cast<float>(truncateToInt(width * sf) / 2.0 - ORNAMENT_INSET * sf);
        const float bottom = static_cast<float>(truncateToInt(height * sf) / 2.0 - ORNAMENT_INSET * sf);
        auto left = std::make_shared<Image>(ornament);
        left->setPosition(-halfWidth, bottom - left->height());
        auto right = std::make_shared<Image>(ornament);
        // A negative scale flips the picture about its own left edge, so it reaches leftwards from
        // `halfWidth` and its position needs no width taken off.
        right->setScaleX(-1);
        right->setPosition(halfWidth, bottom - right->height());
        into.addChild(left);
        into.addChild(right);
    }
    return panel;
}

void GreenOfferPanel::placeCloseButton(Container& into, const std::shared_ptr<DisplayObject>& button, double sf) const {
    // At scale 1 a panel 400 wide puts the button at x = 200 - 14 = 186.
    button->setPosition(static_cast<float>(truncateToInt(width * sf) / 2.0 - CLOSE_INSET * sf),
                        static_cast<float>(-truncateToInt(height * sf) / 2.0 + CLOSE_INSET * sf));
    into.addChild(button);
}

}  // namespace rez
