/*
 * Offers extra cards for a price and turns the player's reaction into one answer. `postConstruct`
 * builds a band across the view with its words and two buttons, then starts a timeout. The play-on
 * button leads to `buy`, while the close button, Back and the timeout lead to `turnDown`. Both
 * pass through `answer`, which lets only the first through. A purchase is confirmed after a short
 * animation of the price, a refusal at once.
 */
#include "app/views/common/popups/game/NoMovesPopup.hpp"

#include <stdexcept>

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/PopupLooks.hpp"
#include "app/views/common/popups/game/NoMovesPopupOptions.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

namespace {

// Design pixels from the band's top: the title's top, the description's top and the button's middle.
constexpr double TITLE_TOP = 32;
constexpr double TEXT_TOP = 90;
constexpr double BUTTON_MIDDLE = 180;

// The band's picture stretches between ends of this width.
constexpr float BAND_CAP = 60;

// The button's pictures: the up face, its touch zone and the pressed face, which is larger by its glow. The
// left cap carries the five cards, so the label stands right of the middle.
constexpr float BUTTON_CAP = 76;
constexpr float BUTTON_MIDDLE_SLICE = 4;
constexpr float BUTTON_HEIGHT = 72;
constexpr float PRESSED_GROWTH = 16;
constexpr float PRESSED_HEIGHT = 88;
// The pressed face is 16 larger each way. Moved 8 left it grows equally at both sides; moved 6 up
// it reaches 6 above the up face and 10 below.
constexpr Point PRESSED_OFFSET{-8, -6};
constexpr double LABEL_SHIFT = 32;
constexpr double COIN_GAP = 14;
constexpr double PRICE_GAP = 4;
// Where the close button's origin lies from the band's top-right corner: its disc rides the band's gold edge.
constexpr Point CLOSE_AT{-76, -10};

GradientTextLook priceLook(double sf) {
    GradientTextLook look;
    look.font = "secondary";
    look.size = truncateToInt(20 * sf);
    look.colors = {0xFFFFFF};
    look.bold = true;
    // The shadow's distance and blur share one whole number of pixels: 2 at scale 1, 3 at scale
    // 1.5.
    const auto reach = static_cast<float>(truncateToInt(2 * sf));
    look.filters = {DropShadowFilter{reach, 90, 0x0A0202, 0.5f, reach, reach}};
    return look;
}

// Cap and middle are given in design pixels and scaled here to match the atlas's pictures.
Scale3Textures slices(const TextureAtlas& atlas, std::string_view name, float cap, float middle, double sf) {
    return {atlas.texture(name), static_cast<float>(cap * sf), static_cast<float>(middle * sf)};
}

}  // namespace

// Not mediated: the game screen hears its outcome through the queue.
const PopupClass NoMovesPopup::CLASS{"app.views.common.popups.game::NoMovesPopup", &AbstractPopup::CLASS, false,
                                     &makePopup<NoMovesPopup>};

NoMovesPopup::NoMovesPopup(const SharedPopupOptions& options) : AbstractPopup(CLASS, options) {
    const auto* own = PopupOptions::as<NoMovesPopupOptions>(options);
    // The popup has no default price or timeout, so missing options or options of another type
    // stop it from being made.
    if (own == nullptr) throw std::invalid_argument("options must be NoMovesPopupOptions");
    _price = own->price();
    _timeout = own->timeout();
}

NoMovesPopup::~NoMovesPopup() = default;

void NoMovesPopup::postConstruct() {
    AbstractPopup::postConstruct();
    _answered = false;
    const double sf = *_sf;
    const auto pictures = atlas(AtlasEnum::END_GAME_POPUP);
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto texts = atlas(AtlasEnum::TEXTS_ASSETS);
    if (!pictures || !permanent || !texts) return;

    const auto band = pictures->texture("end-game-bg");
    const auto cap = static_cast<float>(BAND_CAP * sf);
    // The middle slice is what the two caps leave: at scale 1 a picture 200 wide splits into 60,
    // 80 and 60. Widening the band to the view then leaves its ends undistorted.
    _band = std::make_shared<ThreeSlice>(band, cap, band->width() - 2 * cap);
    _band->setWidth(static_cast<float>(*_w));
    addChild(_band);
    const float middle = _band->width() / 2;
    for (const auto& [key, top] : {std::pair{"no-more-moves", TITLE_TOP}, std::pair{"get-extra-cards", TEXT_TOP}}) {
        auto words = centredImage(texts->texture(key), static_cast<float>(top * sf));
        // `centredImage` sets the words about x = 0, while the band starts there, so they are
        // moved by half the band's width.
        words->setX(words->x() + middle);
        addChild(words);
    }

    _playOnButton = std::make_shared<Scale3ZoneButton>(slices(*pictures, "btn-play-out", BUTTON_CAP, BUTTON_MIDDLE_SLICE, sf),
                                                       slices(*pictures, "btn-play-zone", BUTTON_CAP, BUTTON_MIDDLE_SLICE, sf),
                                                       static_cast<float>(truncateToInt(BUTTON_WIDTH * sf)));
    // The pressed face starts 8 further left, so its left cap is 76 + 8 = 84 wide. The cut then
    // falls at the same place as on the up face.
    const auto pressed = slices(*pictures, "btn-play-pressed", BUTTON_CAP - PRESSED_OFFSET.x, BUTTON_MIDDLE_SLICE, sf);
    _playOnButton->setOverState(pressed);
    _playOnButton->setDownState(pressed);
    const auto pressedWidth = static_cast<float>(truncateToInt((BUTTON_WIDTH + PRESSED_GROWTH) * sf));
    _playOnButton->setOverWidth(pressedWidth);
    _playOnButton->setDownWidth(pressedWidth);
    _playOnButton->setDefaultHeight(static_cast<float>(truncateToInt(BUTTON_HEIGHT * sf)));
    _playOnButton->setOverHeight(static_cast<float>(truncateToInt(PRESSED_HEIGHT * sf)));
    _playOnButton->setDownHeight(static_cast<float>(truncateToInt(PRESSED_HEIGHT * sf)));
    const Point pressedAt{static_cast<float>(PRESSED_OFFSET.x * sf), static_cast<float>(PRESSED_OFFSET.y * sf)};
    _playOnButton->setOverCoords(pressedAt);
    _playOnButton->setDownCoords(pressedAt);
    _playOnButton->setName("Play on");
    // `buttonLabel` reads the button's width and height, so the label is made only after the sizes
    // are set.
    _playOnButton->addDefaultElement(buttonLabel(*pictures, sf));
    // With the pivot in its middle, the button's position is also its centre, which `buy` uses as
    // the start of the rising price.
    _playOnButton->setPivot(_playOnButton->width() / 2, _playOnButton->height() / 2);
    _playOnButton->setPosition(middle, static_cast<float>(BUTTON_MIDDLE * sf));
    addChild(_playOnButton);

    _closeButton = UiFactory::createPurpleCloseButton(*permanent, sf);
    _closeButton->setPosition(static_cast<float>(_band->width() + CLOSE_AT.x * sf), static_cast<float>(CLOSE_AT.y * sf));
    addChild(_closeButton);

    // The popup is placed by the band's centre; the close button, which rides over the edge, does
    // not shift it.
    setPivot(middle, _band->height() / 2);
    // One listener on the popup hears both buttons, as their events bubble up; `onTriggered` tells
    // them apart by target.
    listen(this, ButtonEvents::TRIGGERED, &NoMovesPopup::onTriggered);
    _timeoutCall = _juggler->delayCall(*this, _timeout, [this] { turnDown(); });
}

void NoMovesPopup::preDestroy() {
    if (_juggler) {
        // The timeout and the price's tween both call back into this popup, so they are removed
        // before its parts are released.
        _juggler->remove(_timeoutCall);
        if (_risingPrice) _juggler->removeByTarget(_risingPrice.get());
    }
    AbstractPopup::preDestroy();
    _band.reset();
    _playOnButton.reset();
    _closeButton.reset();
    _risingPrice.reset();
}

std::shared_ptr<DisplayObject> NoMovesPopup::buttonLabel(const TextureAtlas& pictures, double sf) {
    // "Play on", the coin and the price, one line on the part of the button right of its cards.
    auto words = std::make_shared<Image>(_textureUtil->createGradientedText("Play on", PopupLooks::lettering(sf, 24, 2)));
    auto coin = std::make_shared<Image>(pictures.texture("coin-icon"));
    auto price = std::make_shared<Image>(_textureUtil->createGradientedText(shortestText(_price), priceLook(sf)));
    // Each piece starts where the one before it ends, and the words' height sets the middle line
    // for the coin and the price.
    coin->setPosition(words->width() + static_cast<float>(COIN_GAP * sf), (words->height() - coin->height()) / 2);
    price->setPosition(coin->x() + coin->width() + static_cast<float>(PRICE_GAP * sf), (words->height() - price->height()) / 2);
    auto label = std::make_shared<Container>();
    label->setTouchable(false);
    for (const auto& part : std::initializer_list<std::shared_ptr<DisplayObject>>{words, coin, price}) label->addChild(part);
    // The bounds of all three pieces give the pivot, so the whole line is centred on its place,
    // not just its first word. Whole pixels keep the pivot and position off fractions.
    const Rect box = label->bounds(label.get());
    label->setPivot(truncateToInt(box.x + box.width / 2), truncateToInt(box.y + box.height / 2));
    label->setPosition(truncateToInt(_playOnButton->width() / 2 + LABEL_SHIFT * sf), truncateToInt(_playOnButton->height() / 2));
    return label;
}

void NoMovesPopup::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    const DisplayObject* source = context.target();
    if (source == _playOnButton.get()) {
        // The click is dealt with here, so it goes no further up the display tree.
        context.stopPropagation();
        buy();
    } else if (source == _closeButton.get()) {
        context.stopPropagation();
        turnDown();
    }
}

void NoMovesPopup::onKeyBackPressed() { turnDown(); }

bool NoMovesPopup::answer() {
    // A click, Back and the timeout may come close together; only the first gets true, and the
    // others change nothing.
    if (_answered) return false;
    _answered = true;
    // Without this the timeout could still fire while the price rises.
    _juggler->remove(_timeoutCall);
    return true;
}

void NoMovesPopup::buy() {
    if (!answer()) return;
    // The popup stays on view during the animation, so the buttons stop taking touches meanwhile.
    _playOnButton->setTouchable(false);
    _closeButton->setTouchable(false);
    const double sf = *_sf;
    _risingPrice = centredPicture(_textsFactory->createOrangeGradientedFigure("-" + shortestText(_price) + " Coins", 30));
    _risingPrice->setPosition(_playOnButton->x(), _playOnButton->y());
    _risingPrice->setTouchable(false);
    addChild(_risingPrice);
    _juggler->tween(*_risingPrice, RISE_SECONDS, Easing::EASE_IN)
        .to(props::Y, _risingPrice->y() - RISE * sf)
        .onComplete(*this, [this] {
            if (_risingPrice) _risingPrice->removeFromParent(true);
            _risingPrice.reset();
            confirm();
        });
}

void NoMovesPopup::turnDown() {
    if (!answer()) return;
    decline();
}

}  // namespace rez
