/*
 * Draws the timber bar of the result scene, with its XP and coin boxes, symbols, figures, location
 * bonus and collection item, and animates them on the scene's behalf. postConstruct() places the
 * boxes first, because symbols, figures and bonus take their positions from them; a part whose
 * texture is missing stays null, and the later methods test for that. The show methods run tweens
 * or waits and report their end to the scene, while their "Complete" partners set the final look
 * without a signal. The scene also counts the figures through setXpValue() and setCoinsValue(),
 * which turn a tween's fractions into whole numbers.
 */
#include "app/views/common/endgame/ResultBar.hpp"

#include <algorithm>
#include <string>

#include "app/models/vo/CollectionItem.hpp"
#include "app/views/common/collections/CollectionRewardIcon.hpp"
#include "app/views/common/endgame/DeckFan.hpp"
#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/display/TiledImage.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez {

namespace {

constexpr std::string_view FONT = "end-game-font";
constexpr std::string_view BONUS_TITLE = "Location XP Bonus";
// The slide, the box and figure fades and the item's wait follow the scene's time multiplier; the
// bonus fade below is in plain seconds.
constexpr double M = EndGameSequence::ANIMATIONS_TIME_MULTIPLIER;
constexpr double SIGHT_SLIDE = 0.25 * M;
constexpr double SIGHT_FADE = 0.15 * M;
constexpr double ITEM_WAIT = 0.5 * M;
constexpr double BONUS_FADE = 0.5;
/// The shine sits this share of the screen's width in from the bar's right end.
constexpr float SHINE_AT = 0.12f;
/// The room kept between the bonus and the fan of cards, in design pixels.
constexpr double BONUS_FAN_GAP = 12;

// Only gains carry a sign of their own making: 250 gives "+250", 0 gives "0", and -5 keeps the
// minus it already has.
std::string figureText(int value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

// The pivot is in the middle, so a position set on the result places its centre, not its corner.
std::shared_ptr<Image> centred(std::shared_ptr<Texture> texture) {
    auto image = std::make_shared<Image>(std::move(texture));
    image->setPivot(image->width() / 2, image->height() / 2);
    image->setTouchable(false);
    return image;
}

}  // namespace

// In design pixels, with one character more than the digits, to leave room for the plus sign: 1250
// takes five character widths and the padding.
double ResultBar::boxWidth(int total) {
    return static_cast<double>(std::to_string(total).size() + 1) * BOX_CHAR_WIDTH + BOX_PADDING;
}

// The scene is held by reference and called from tweens, so it must outlive the bar.
ResultBar::ResultBar(std::string viewToken, EndGameSequence& scene, MatchAward award, double xpMultiplier,
                     std::shared_ptr<CollectionItem> item)
    : AbstractWidget(std::move(viewToken)), _scene(scene), _award(award), _xpMultiplier(xpMultiplier), _item(std::move(item)) {}

ResultBar::~ResultBar() = default;

void ResultBar::postConstruct() {
    AbstractWidget::postConstruct();
    setTouchable(false);
    const auto atlas = _assetManager->getTextureAtlas(AtlasEnum::END_GAME_SEQUENCE);
    // Leaving here, or below without the planks, gives an empty bar: every part stays null, the
    // show methods that need parts report at once, and the places fall back to the bar's origin.
    if (!atlas) return;
    _width = static_cast<float>(*_w);

    // The planks repeat across the screen; the bar is centred on its own middle.
    auto planks = atlas->texture("purple-timber-background");
    if (!planks) return;
    _barHeight = planks->height();
    auto timber = std::make_shared<TiledImage>(planks, _width, _barHeight);
    timber->setPosition(-_width / 2, -_barHeight / 2);
    addChild(timber);
    if (auto shine = atlas->texture("timber-shine")) {
        auto image = centred(std::move(shine));
        image->setPosition(_width / 2 - SHINE_AT * _width, 0);
        addChild(image);
    }

    // The font must be known before makeFigure() is called below, which returns null without it.
    _font = _assetManager->getBitmapFont(FONT);
    auto xpSymbolTexture = atlas->texture("xp-symbol");
    auto coinsSymbolTexture = atlas->texture("coins-symbol");
    const float xpSymbolWidth = xpSymbolTexture ? xpSymbolTexture->width() : 0;
    const float boxY = -_scene.px(BOX_RISE);

    // The width is settled here from the total and does not follow the figure while it counts.
    _xpBox = makeBox(boxWidth(_award.xpTotal()));
    _coinsBox = makeBox(boxWidth(_award.coinsTotal()));
    if (_xpBox) {
        // The box ends one symbol's width left of the bar's middle: with a symbol 80 wide and a
        // box 200 wide it starts at -280 and ends at -80. The symbol later rests from -40 to 40,
        // clear of it.
        _xpBox->setPosition(-xpSymbolWidth - _xpBox->width(), boxY - _xpBox->height() / 2);
        addChild(_xpBox);
    }
    if (_coinsBox) {
        _coinsBox->setPosition(-_width / 2 + COIN_BOX_AT * _width, boxY - _coinsBox->height() / 2);
        addChild(_coinsBox);
    }
    // Each symbol waits behind its box and slides out to its place.
    if (xpSymbolTexture && _xpBox) {
        _xpSymbol = std::make_shared<Image>(std::move(xpSymbolTexture));
        _xpSymbol->setPivot(0, _xpSymbol->height() / 2);
        // Starts with its right edge on the box's right edge: -280 + 200 - 80 = -160 with the same
        // sizes.
        _xpSymbol->setPosition(_xpBox->x() + _xpBox->width() - _xpSymbol->width(), boxY);
        // Taking the box's own index pushes the box one place up, so the symbol is drawn beneath
        // it.
        addChildAt(_xpSymbol, childIndex(_xpBox.get()).value_or(0));
    }
    if (coinsSymbolTexture && _coinsBox) {
        _coinsSymbol = std::make_shared<Image>(std::move(coinsSymbolTexture));
        _coinsSymbol->setPivot(0, _coinsSymbol->height() / 2);
        _coinsSymbol->setPosition(_coinsBox->x() + _coinsBox->width() / 2, boxY);
        addChildAt(_coinsSymbol, childIndex(_coinsBox.get()).value_or(0));
    }
    // Made only now because a figure copies its box's place and size, and because it has to lie
    // above both box and symbol.
    if (_xpBox) _xpText = makeFigure(*_xpBox);
    if (_coinsBox) _coinsText = makeFigure(*_coinsBox);

    // The location's XP bonus, under the XP box.
    if (_xpBox) {
        float middle = _xpBox->x() + _xpBox->width() / 2;
        _bonusTitle = centred(_textsFactory->createOrangeGradientedFigure(BONUS_TITLE, BONUS_SIZE));
        if (_award.xpForDeck() > 0) {
            // The fan of cards left in the pile is dealt over the bar's middle: the bonus moves left of it rather
            // than under the cards, which would hide it while it fades in.
            const float fanLeft = -DeckFan::HALF_WIDTH * OneSidedCard::CARD_WIDTH * static_cast<float>(*_sf);
            // Takes the place further left. With the box's middle at -180, the fan's edge at -150,
            // a gap of 12 and a title 160 wide, it is min(-180, -150 - 12 - 80) = -242, and the
            // title ends at -162, 12 short of the cards.
            middle = std::min(middle, fanLeft - _scene.px(BONUS_FAN_GAP) - _bonusTitle->width() / 2);
        }
        _bonusTitle->setPosition(middle, boxY + _scene.px(BONUS_TITLE_DROP));
        _bonusValue = centred(_textsFactory->createOrangeGradientedFigure("x" + shortestText(_xpMultiplier), BONUS_SIZE));
        _bonusValue->setPosition(middle, boxY + _scene.px(BONUS_VALUE_DROP));
        for (const auto& text : {_bonusTitle, _bonusValue}) {
            text->setVisible(false);
            addChild(text);
        }
    }

    if (_item) {
        _itemIcon = std::make_shared<CollectionRewardIcon>(viewToken(), _item, true);
        _itemIcon->setPosition(-_width / 2 + ITEM_AT * _width, 0);
        _itemIcon->setAlpha(0);
        addChild(_itemIcon);
    }
}

void ResultBar::preDestroy() {
    // Ends tweens aimed at the bar itself, such as the scene's coin count, before the figures they
    // write to are released.
    if (_juggler) _juggler->removeByTarget(this);
    AbstractWidget::preDestroy();
    _xpBox.reset();
    _coinsBox.reset();
    _xpSymbol.reset();
    _coinsSymbol.reset();
    _xpText.reset();
    _coinsText.reset();
    _bonusTitle.reset();
    _bonusValue.reset();
    _itemIcon.reset();
}

// Takes the width in design pixels and scales it here. The box starts transparent, for
// showSights() to fade in.
std::shared_ptr<ThreeSlice> ResultBar::makeBox(double width) {
    const auto atlas = _assetManager->getTextureAtlas(AtlasEnum::END_GAME_SEQUENCE);
    auto texture = atlas ? atlas->texture("rounded-rectangle") : nullptr;
    if (!texture) return nullptr;
    auto box = std::make_shared<ThreeSlice>(std::move(texture), _scene.px(BOX_CUT), _scene.px(BOX_MIDDLE));
    box->setWidth(_scene.px(width));
    box->setAlpha(0);
    box->setTouchable(false);
    return box;
}

std::shared_ptr<BitmapFontTextField> ResultBar::makeFigure(const ThreeSlice& box) {
    if (!_font) return nullptr;
    auto figure = std::make_shared<BitmapFontTextField>(box.width(), box.height(), "0", _font);
    figure->setHAlign(TextAlign::Center);
    figure->setVAlign(VerticalAlign::Center);
    figure->setPosition(box.x(), box.y() + _scene.px(FIGURE_DROP));
    figure->setTouchable(false);
    figure->setAlpha(0);
    // The figure is added beside the box, not inside it, so the box's fade does not touch it and
    // its own can follow later.
    addChild(figure);
    return figure;
}

void ResultBar::showFigure(BitmapFontTextField& figure, int value) { figure.setText(figureText(value)); }

void ResultBar::setXp(int value) {
    // The value is recorded even when there is no text to show it, so that setXpValue() still
    // compares against the latest one.
    _xp = value;
    if (_xpText) showFigure(*_xpText, value);
}

void ResultBar::setCoins(int value) {
    _coins = value;
    if (_coinsText) showFigure(*_coinsText, value);
}

void ResultBar::setXpValue(double value) {
    const int whole = truncateToInt(value);
    // A tween calls this with fractions, and the text is set again only when the whole number
    // changes: 41.2 and 41.9 both show 41, and the second writes nothing.
    if (whole != _xp) setXp(whole);
}

void ResultBar::setCoinsValue(double value) {
    const int whole = truncateToInt(value);
    if (whole != _coins) setCoins(whole);
}

void ResultBar::setFiguresAlpha(float alpha) {
    for (const auto& figure : {_xpText, _coinsText}) {
        if (figure) figure->setAlpha(alpha);
    }
}

// The symbol's pivot is at its left edge, so half its width to the left puts its middle on the
// bar's middle.
float ResultBar::xpSymbolRestX() const { return _xpSymbol ? -_xpSymbol->width() / 2 : 0; }

float ResultBar::coinsSymbolRestX() const { return _coinsBox ? -_width / 2 + COIN_SYMBOL_AT * _width + _coinsBox->width() : 0; }

void ResultBar::showSights() {
    // Each symbol slides out, then its box fades in, then its figure; the coin figure's arrival ends the sub-step.
    const std::shared_ptr<ThreeSlice> boxes[] = {_xpBox, _coinsBox};
    const std::shared_ptr<Image> symbols[] = {_xpSymbol, _coinsSymbol};
    const std::shared_ptr<BitmapFontTextField> figures[] = {_xpText, _coinsText};
    const float rests[] = {xpSymbolRestX(), coinsSymbolRestX()};
    bool signalling = false;
    // Coins (1) go before XP (0), so the coin side reports the end when it is complete. If it
    // lacks a part it is skipped, and the XP side reports instead.
    for (int side = 1; side >= 0; --side) {
        const auto& box = boxes[side];
        const auto& symbol = symbols[side];
        const auto& figure = figures[side];
        if (!box || !symbol || !figure) continue;
        const bool last = !signalling;
        signalling = true;
        // One chain per side, lasting 0.25 + 0.15 + 0.15 = 0.55 times the multiplier. Both sides
        // run together, and only one reports, so the scene gets a single signal.
        _scene.addTween(_juggler->tween(*this, *symbol, SIGHT_SLIDE, Easing::EASE_OUT)
                            .to(props::X, rests[side])
                            .then(*this, *box, SIGHT_FADE, Easing::EASE_OUT)
                            .to(props::ALPHA, 1)
                            .then(*this, *figure, SIGHT_FADE, Easing::EASE_OUT)
                            .to(props::ALPHA, 1)
                            .onComplete(*this, [this, last] {
                                if (last) _scene.notifyAnimationComplete();
                            }));
    }
    // With neither side complete no tween was made, so the end is reported here to keep the
    // sequence going.
    if (!signalling) _scene.notifyAnimationComplete();
}

void ResultBar::showSightsComplete() {
    if (_xpSymbol) _xpSymbol->setX(xpSymbolRestX());
    if (_coinsSymbol) _coinsSymbol->setX(coinsSymbolRestX());
    for (const auto& box : {_xpBox, _coinsBox}) {
        if (box) box->setAlpha(1);
    }
    setFiguresAlpha(1);
}

void ResultBar::showItem() {
    if (_itemIcon) _itemIcon->showWithAnimation();
    // The wait is fixed: it does not depend on the icon's animation and passes even when there is
    // no item.
    _scene.signalAfter(ITEM_WAIT);
}

void ResultBar::showItemComplete() {
    if (_itemIcon) _itemIcon->showWithAnimation();
}

void ResultBar::showBonus() {
    if (!_bonusTitle || !_bonusValue) {
        _scene.notifyAnimationComplete();
        return;
    }
    for (const auto& text : {_bonusTitle, _bonusValue}) {
        text->setVisible(true);
        // The texts have been hidden but not transparent until now, so the alpha is put to 0 for
        // the fade to have somewhere to start.
        text->setAlpha(0);
    }
    // Both texts fade for the same time, and only the title's tween reports, which keeps it to one
    // signal.
    _scene.addTween(_juggler->tween(*this, *_bonusTitle, BONUS_FADE).to(props::ALPHA, 1).onComplete(*this, [this] {
        _scene.notifyAnimationComplete();
    }));
    _scene.addTween(_juggler->tween(*this, *_bonusValue, BONUS_FADE).to(props::ALPHA, 1));
}

void ResultBar::showBonusComplete() {
    for (const auto& text : {_bonusTitle, _bonusValue}) {
        if (!text) continue;
        text->setVisible(true);
        text->setAlpha(1);
    }
}

Point ResultBar::xpFigureGlobal() const {
    // Without a box the bar's own middle stands in, so callers get a usable point in either case.
    // Boxes are placed by their corner, hence the added halves.
    if (!_xpBox) return localToGlobal({0, 0});
    return localToGlobal({_xpBox->x() + _xpBox->width() / 2, _xpBox->y() + _xpBox->height() / 2});
}

Point ResultBar::coinsFigureGlobal() const {
    if (!_coinsBox) return localToGlobal({0, 0});
    return localToGlobal({_coinsBox->x() + _coinsBox->width() / 2, _coinsBox->y() + _coinsBox->height() / 2});
}

// Goes through global coordinates because the bar and the scene each measure from their own
// origin.
Point ResultBar::xpFigureInScene() const { return _scene.globalToLocal(xpFigureGlobal()); }

}  // namespace rez
