/*
 * Builds the logout warning around the popup's middle, working downwards with a running `y` from
 * the titles through the icon to the warning panel. The still parts go into one flattened
 * backdrop, and the two buttons are added over it. One listener on the popup serves both buttons
 * and tells them apart by the event's target: Confirm closes the popup and then logs out, the
 * close button only declines.
 */
#include "app/views/common/popups/social/DisconnectFromFBPopup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/services/socialapi/FBLoginSourceEnum.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr Rgb INNER_TOP = 0x2A5BB0;
constexpr Rgb INNER_BOTTOM = 0x173A7E;
constexpr int INNER_CORNER = 18;
constexpr Rgb GLOW = 0xBFE0FF;
constexpr int GLOW_WIDTH = 520;
constexpr int GLOW_HEIGHT = 170;
constexpr float GLOW_ALPHA = 0.35f;
/// The close button's origin lies this far inside the panel's top-right corner, so that its disc rides the rim.
constexpr double CLOSE_INSET = 18;

// The picture is added at once, so the order of calls is the drawing order; `x` and `y` give its
// middle.
std::shared_ptr<Image> place(Container& into, std::shared_ptr<Texture> texture, float x, float y) {
    auto image = centredPicture(std::move(texture));
    image->setPosition(x, y);
    image->setTouchable(false);
    into.addChild(image);
    return image;
}

}  // namespace

const PopupClass DisconnectFromFBPopup::CLASS{"app.views.common.popups.social::DisconnectFromFBPopup", &AbstractPopup::CLASS,
                                              true, &makePopup<DisconnectFromFBPopup>};

DisconnectFromFBPopup::DisconnectFromFBPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _social(this, "SocialService") {}

DisconnectFromFBPopup::~DisconnectFromFBPopup() = default;

void DisconnectFromFBPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const double sf = *_sf;
    const auto pictures = atlas(AtlasEnum::FB_POPUP);
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto texts = atlas(AtlasEnum::TEXTS_ASSETS);
    // All three atlases are needed. Without one the popup gets no content, no buttons and no
    // listener.
    if (!pictures || !permanent || !texts) return;
    // Each design measure is cut to whole pixels on its own: at scale 1.25 the height of 470 is
    // 587.5, cut to 587, and `top` becomes -293.5.
    const auto scaled = [sf](double design) { return static_cast<float>(truncateToInt(design * sf)); };
    const float top = -scaled(HEIGHT) / 2;
    const float bottom = scaled(HEIGHT) / 2;

    // The still parts are drawn as one batch: the panel, its light, the ornaments, the titles and the warning.
    auto backdrop = std::make_shared<Container>();
    backdrop->addChild(UiFactory::createBluePopupBkg(*permanent, WIDTH, HEIGHT, sf));
    // Both stops have the same colour; only the alpha falls, from 0.35 to 0, so the light fades
    // out without an edge.
    backdrop->addChild(centredImage(_textureUtil->createEllipseTexture(scaled(GLOW_WIDTH), scaled(GLOW_HEIGHT), {GLOW, GLOW}, 0,
                                                                       0, {GLOW_ALPHA, 0.0f}, {0, 255}),
                                    top));
    // The ornaments are optional: a missing picture is skipped and moves nothing else, since `y`
    // does not depend on them.
    const auto crest = pictures->texture("fb-decoration");
    if (crest) place(*backdrop, crest, 0, top);
    const auto foot = pictures->texture("fb-bottom-decoration");
    if (foot) place(*backdrop, foot, 0, bottom);

    // From here `y` is the top edge of the next part, and each part moves it on by its own height
    // and a gap.
    float y = top + scaled(TITLE_TOP);
    for (const std::string_view key : {TextsFactory::DISCONNECT_FROM_ID, TextsFactory::FACEBOOK_ID}) {
        auto title = centredImage(texts->texture(key), y);
        title->setTouchable(false);
        backdrop->addChild(title);
        // `TITLE_GAP` is negative, so the second title starts slightly above the first one's lower
        // edge.
        y += title->height() + scaled(TITLE_GAP);
    }
    // Without the icon its gap is left out too, and the warning moves up.
    if (auto icon = pictures->texture("fb-disconnected-icon")) {
        y += scaled(ICON_GAP);
        auto image = centredImage(icon, y);
        backdrop->addChild(image);
        y += image->height();
    }

    // The warning: its icon on the left of the three lines, the lot centred on a darker gradient.
    y += scaled(INNER_GAP);
    backdrop->addChild(centredImage(_textureUtil->createTexture(scaled(INNER_WIDTH), scaled(INNER_HEIGHT),
                                                                {INNER_TOP, INNER_BOTTOM}, scaled(INNER_CORNER), 90),
                                    y));
    const float innerMiddle = y + scaled(INNER_HEIGHT) / 2;
    const auto warning = pictures->texture("warning-icon");
    float linesWidth = 0;
    // The lines are only made and measured in this pass. The row's left edge depends on the widest
    // of them, so they are placed in a second pass.
    for (const std::string_view key :
         {TextsFactory::DISCONNECTION_TEXT_1_ID, TextsFactory::DISCONNECTION_TEXT_2_ID, TextsFactory::DISCONNECTION_TEXT_3_ID}) {
        auto line = std::make_shared<Image>(texts->texture(key));
        line->setTouchable(false);
        linesWidth = std::max(linesWidth, line->width());
        _warningLines.push_back(line);
    }
    const float iconWidth = warning ? warning->width() : 0;
    const float rowLeft = -(iconWidth + scaled(WARNING_GAP) + linesWidth) / 2;
    if (warning) place(*backdrop, warning, rowLeft + iconWidth / 2, innerMiddle);
    // The lines are stacked by a fixed pitch: their pictures may carry a line's break below the words.
    const float linesTop = innerMiddle - scaled(LINE_PITCH) * static_cast<float>(_warningLines.size()) / 2;
    // Three lines at scale 1 take 3 * 24 = 72 pixels, so their tops stand at -36, -12 and 12 from
    // the panel's middle. Both coordinates are cut to whole pixels.
    for (std::size_t i = 0; i < _warningLines.size(); ++i) {
        _warningLines[i]->setPosition(std::trunc(rowLeft + iconWidth + scaled(WARNING_GAP)),
                                      std::trunc(linesTop + scaled(LINE_PITCH) * static_cast<float>(i)));
        backdrop->addChild(_warningLines[i]);
    }
    // Flattened only after the last still part is in place, so the batch holds them all. The
    // buttons change their look when pressed and stay outside it.
    backdrop->flatten();
    addChild(backdrop);

    _confirmButton = _uiFactory->createGreenBrickButton(*permanent, "Confirm", CONFIRM_WIDTH, sf);
    _confirmButton->setPosition(0, bottom - scaled(CONFIRM_ABOVE_BOTTOM));
    addChild(_confirmButton);
    _closeButton = UiFactory::createBlueCloseButton(*permanent, sf);
    _closeButton->setPosition(scaled(WIDTH) / 2 - scaled(CLOSE_INSET), top + scaled(CLOSE_INSET));
    addChild(_closeButton);

    listen(this, ButtonEvents::TRIGGERED, &DisconnectFromFBPopup::onTriggered);
}

// A trigger from a source other than the two buttons is ignored. The pointers are only compared.
void DisconnectFromFBPopup::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    const DisplayObject* source = context.target();
    if (source == _confirmButton.get()) {
        // The popup goes first; the logout's answer then takes the player back to a guest's start. The service is
        // held apart, since the confirmation may already take the popup's wiring away.
        ILoginService& social = *_social;
        confirm();
        social.logout(std::string(FBLoginSourceEnum::FB_POPUP));
    } else if (source == _closeButton.get()) {
        decline();
    }
}

}  // namespace rez
