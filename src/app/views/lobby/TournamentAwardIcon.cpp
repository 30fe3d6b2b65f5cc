/*
 * Draws the badge with a location's prize and entry fee, and animates both from their previous
 * figures to the current ones. postConstruct lays everything out once, with the previous figures
 * if the data is flagged as upgraded; without a location or either atlas it stops early and leaves
 * the text fields null. animateText relies on that layout and does nothing without it. It pulses
 * the two figures, swapping their texts at the peak, while a bonus line shows the prize's
 * difference. The tweens target three text fields, which lets stopTweens clear them before a
 * replay or on teardown.
 */
#include "app/views/lobby/TournamentAwardIcon.hpp"

#include <algorithm>
#include <cmath>

#include "app/models/vo/LocationData.hpp"
#include "app/models/vo/LocationIconDataVO.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/controls/TextField.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/GuiUtil.hpp"

namespace rez {

namespace {

// Design pixels.
constexpr double COIN_X = 40;
constexpr double CAPTION_SIZE = 30;
constexpr double CAPTION_ROOM = 90;  // of the background's height, kept free of the caption
constexpr double TEXTS_GAP = 3;
constexpr double CAPTION_RISE = 5;
constexpr double VALUE_DROP = 6;
constexpr double VALUE_WIDTH = 120;
constexpr double FEE_FROM_BOTTOM = 17;
constexpr double FEE_TEXT_RISE = 9;
constexpr double FEE_FONT = 40;
constexpr double BONUS_LEFT = 6;
constexpr double BONUS_ABOVE = 40;
constexpr double BONUS_RISE = 30;

// Shares.
constexpr float VALUE_FONT = 0.7f;  // of the bitmap font's own size
constexpr float BONUS_FONT = 0.68f;
constexpr float FEE_BG_WIDTH = 1.3f;
constexpr float FEE_BG_HEIGHT = 1.1f;
constexpr float FEE_TEXT_WIDTH = 0.9f;
constexpr float FEE_TEXT_HEIGHT = 0.6f;
constexpr double PULSE_SCALE = 1.2;

// Seconds.
constexpr double PULSE_HALF = 0.5;
constexpr double BONUS_START = 0.2;
constexpr double BONUS_RISE_TIME = 2;
constexpr double BONUS_FADE = 0.5;
// Counted from the animation's delay, not from BONUS_START. The fade-in ends at 0.2 + 0.5 = 0.7 s
// and this fade at 2 s, before the rise ends at 2.2 s and removes the line.
constexpr double BONUS_FADE_OUT_AT = 1.5;

// Measures the object in its own coordinates, so its position and scale play no part, and adds the
// bounds' offset: bounds from 10 with a width of 100 put the pivot at 60.
void centrePivot(DisplayObject& object) {
    const Rect own = object.bounds(&object);
    object.setPivot(own.x + own.width / 2, own.y + own.height / 2);
}

}  // namespace

TournamentAwardIcon::TournamentAwardIcon(std::string viewToken, std::shared_ptr<LocationIconDataVO> locationIconDataVO)
    : AbstractWidget(std::move(viewToken)), _locationIconDataVO(std::move(locationIconDataVO)) {}

TournamentAwardIcon::~TournamentAwardIcon() = default;

// Fractions are dropped, not rounded, up to 999999; anything above goes to the shortened form with
// symbols.
std::string TournamentAwardIcon::getForamtedString(double value) {
    if (value > 999999) return GuiUtil::roundNumberWithSymbols(value);
    return GuiUtil::commaNum(static_cast<std::int64_t>(std::trunc(value)));
}

int TournamentAwardIcon::id() const {
    return _locationIconDataVO && _locationIconDataVO->locationData() ? _locationIconDataVO->locationData()->id() : 0;
}

void TournamentAwardIcon::postConstruct() {
    AbstractWidget::postConstruct();
    const LocationData* location = _locationIconDataVO ? _locationIconDataVO->locationData().get() : nullptr;
    if (location == nullptr) return;
    const double sf = *_sf;
    // Decides which prize and fee are shown until animateText replaces them.
    const bool previous = _locationIconDataVO->isUgraded();
    _lobbyAtlas = _assetManager->getTextureAtlas(AtlasEnum::LOBBY_ASSETS);
    _permanentAssets = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    if (!_lobbyAtlas || !_permanentAssets) return;

    _background = std::make_shared<Image>(_lobbyAtlas->texture("tournament-award-bg"));
    addChild(_background);
    const float bgWidth = _background->width(), bgHeight = _background->height();

    auto coin = std::make_shared<Image>(_permanentAssets->texture("coin_single"));
    coin->setPosition(static_cast<float>(COIN_X * sf), (bgHeight - coin->height()) / 2);
    addChild(coin);

    // The figure's own size is measured by the scale factor once more as it is drawn.
    auto caption =
        std::make_shared<Image>(_textsFactory->createOrangeGradientedFigure(PRIZE_CAPTION, std::trunc(CAPTION_SIZE * sf)));
    const float room = static_cast<float>(bgHeight - CAPTION_ROOM * sf);
    // Only shrinks the caption: with a background 150 high and a factor of 1 the room is 60, so a
    // caption 80 high is scaled to 0.75. The second test keeps a low background from giving a zero
    // or negative scale.
    if (caption->height() > room && room > 0) caption->setScale(room / caption->height());
    // The height is read after the scaling, so the caption is centred by its final size.
    caption->setPosition(0, static_cast<float>(bgHeight / 2 - CAPTION_RISE * sf) - caption->height() / 2);

    const auto font = _assetManager->getBitmapFont(AtlasEnum::END_GAME_FONT);
    // Makes both the prize and the bonus line, which differ only in font share. The pivot in the
    // middle of the box lets a pulse grow evenly to all sides, and makes every position set on
    // these fields that of their centre.
    const auto makeValue = [&](float share) {
        auto field = std::make_shared<BitmapFontTextField>(
            static_cast<float>(VALUE_WIDTH * sf), bgHeight,
            getForamtedString(previous ? location->gamePrizePrevious() : location->gamePrize()), font,
            font ? font->size() * share : 0, 0xFFFFFF);
        field->setHAlign(TextAlign::Center);
        field->setVAlign(VerticalAlign::Center);
        field->setAutoScale(true);
        field->setPivot(field->boxWidth() / 2, field->boxHeight() / 2);
        return field;
    };
    _prizeValue = makeValue(VALUE_FONT);
    // Adding the pivot puts the field's left edge, not its centre, at the caption's right edge.
    _prizeValue->setPosition(caption->x() + caption->width() + _prizeValue->pivotX(),
                             static_cast<float>(bgHeight / 2 + VALUE_DROP * sf));
    // Not added to the display here; its text is a placeholder until animateText writes the
    // difference.
    _prizeBonusValue = makeValue(BONUS_FONT);

    _textHolder = std::make_shared<Container>();
    _textHolder->addChild(caption);
    _textHolder->addChild(_prizeValue);
    _textHolder->setPosition(coin->x() + coin->width() + static_cast<float>(TEXTS_GAP * sf), 0);
    addChild(_textHolder);

    auto feeBackground = std::make_shared<Image>(_lobbyAtlas->texture("entrance_fee_bg"));
    feeBackground->setWidth(feeBackground->width() * FEE_BG_WIDTH);
    feeBackground->setHeight(feeBackground->height() * FEE_BG_HEIGHT);
    // The ribbon is centred on this line, and the fee's text is placed relative to it as well.
    const float feeMiddle = bgHeight - static_cast<float>(FEE_FROM_BOTTOM * sf);
    feeBackground->setPosition((bgWidth - feeBackground->width()) / 2, feeMiddle - feeBackground->height() / 2);
    addChild(feeBackground);

    TextFormat format;
    format.size = static_cast<float>(FEE_FONT * sf);
    // The game's primary face is a heavy one; the plain weight looked thin and washed out on the orange ribbon.
    format.bold = true;
    format.align = TextAlign::Center;
    const int fee = previous ? location->gameCostCoinsPrevious() : location->gameCostCoins();
    _entryFee = std::make_shared<TextField>(feeBackground->width() * FEE_TEXT_WIDTH, feeBackground->height() * FEE_TEXT_HEIGHT,
                                            FEE_CAPTION + getForamtedString(fee), format);
    _entryFee->setVerticalAlign(VerticalAlign::Center);
    _entryFee->setAutoScale(true);
    _entryFee->setColor(0xFFFFFF);
    // Needed for the pulse, which scales the field about its pivot; the position below is
    // therefore the text's centre.
    centrePivot(*_entryFee);
    _entryFee->setPosition(bgWidth / 2, feeMiddle - static_cast<float>(FEE_TEXT_RISE * sf));
    addChild(_entryFee);

    for (const auto& child : children()) child->setTouchable(false);
}

void TournamentAwardIcon::preDestroy() {
    stopTweens();
    AbstractWidget::preDestroy();
}

void TournamentAwardIcon::stopTweens() {
    // Teardown and early exits from postConstruct can leave the clock or the fields unset, hence
    // the checks here and in the loop.
    if (!_juggler) return;
    for (const DisplayObject* field :
         std::initializer_list<const DisplayObject*>{_prizeValue.get(), _entryFee.get(), _prizeBonusValue.get()}) {
        if (field != nullptr) _juggler->removeByTarget(field);
    }
}

// Grows the field to 1.2 in half a second, changes its text at the peak, where the swap is least
// noticeable, and shrinks it back in another half. The callback holds a reference to the field, so
// the field must live as long as the tween; the badge owns both fields passed here.
template <class Field>
void TournamentAwardIcon::pulse(Field& field, double delay, std::string text) {
    _juggler->tween(*this, field, PULSE_HALF)
        .delay(delay)
        .to(props::SCALE, PULSE_SCALE)
        .onComplete(*this, [&field, text = std::move(text)] { field.setText(text); })
        .then(PULSE_HALF)
        .to(props::SCALE, 1);
}

void TournamentAwardIcon::animateText(double delay) {
    const LocationData* location = _locationIconDataVO ? _locationIconDataVO->locationData().get() : nullptr;
    // The bonus line is created between these two fields, so it exists whenever the fee does.
    if (location == nullptr || !_prizeValue || !_entryFee) return;
    const double sf = *_sf;
    // Has to precede the resets below, or tweens left from an earlier run would go on changing the
    // same scale, position and alpha.
    stopTweens();
    _prizeBonusValue->removeFromParent();
    _prizeBonusValue->setAlpha(0);
    _prizeBonusValue->setScale(1);
    // Relative to the prize's centre, as both fields share _textHolder's coordinates.
    _prizeBonusValue->setPosition(_prizeValue->x() - static_cast<float>(BONUS_LEFT * sf),
                                  _prizeValue->y() - static_cast<float>(BONUS_ABOVE * sf));
    _prizeValue->setScale(1);
    _entryFee->setScale(1);

    pulse(*_prizeValue, delay, getForamtedString(location->gamePrize()));
    pulse(*_entryFee, delay, FEE_CAPTION + getForamtedString(location->gameCostCoins()));

    const int difference = location->gamePrize() - location->gamePrizePrevious();
    // Only a gain gets a plus sign; a prize going from 5000 to 7500 shows a plus and the formatted
    // 2500.
    _prizeBonusValue->setText((difference > 0 ? "+" : "") + getForamtedString(difference));
    // Added last, so that it is drawn over the caption and the prize.
    _textHolder->addChild(_prizeBonusValue);

    BitmapFontTextField& bonus = *_prizeBonusValue;
    // The bonus line has separate tweens for height, alpha and scale because their times overlap.
    // This one ends last, 2.2 s after the delay, and so takes the line off the display.
    _juggler->tween(*this, bonus, BONUS_RISE_TIME)
        .delay(delay + BONUS_START)
        .to(props::Y, bonus.y() - BONUS_RISE * sf)
        .onComplete(*this, [this] { _prizeBonusValue->removeFromParent(); });
    _juggler->tween(*this, bonus, BONUS_FADE).delay(delay + BONUS_START).to(props::ALPHA, 1);
    _juggler->tween(*this, bonus, BONUS_FADE).delay(delay + BONUS_FADE_OUT_AT).to(props::ALPHA, 0);
    // Starts with the two figures' pulses and keeps their timing, though the line is still
    // transparent for the first 0.2 s.
    _juggler->tween(*this, bonus, PULSE_HALF).delay(delay).to(props::SCALE, PULSE_SCALE).then(PULSE_HALF).to(props::SCALE, 1);
}

}  // namespace rez
