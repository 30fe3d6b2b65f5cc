/*
 * Builds the table's widgets in stages and then only shows, hides or moves them. The view token
 * must be set before the make methods, since they hand it to the widgets they build. makeButtons
 * comes before makeProfiles, which measures the undo and joker buttons, and the fill methods add
 * what both have made. Adding order is stacking order, so the sequence of fill calls decides what
 * covers what. The extra-cards button is in none of the fills: it enters the game layer only when
 * it takes the counter's place.
 */
#include "app/views/game/TableWidgets.hpp"

#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/DrawNumberWidget.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/TipWidget.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "app/views/game/TableLayout.hpp"
#include "app/views/game/TableScene.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"

namespace rez {

namespace {

constexpr std::string_view UNDO = "undo-paid-button-out";
constexpr std::string_view JOKER = "joker-frame";
constexpr std::string_view FIVE_CARDS = "shirt_5card_enabled";
constexpr std::string_view GLOW = "joker-highlighted";

// Drops the fraction towards zero, so 20.9 becomes 20 and the element stands on a whole pixel.
float whole(double value) { return static_cast<float>(static_cast<int>(value)); }

std::shared_ptr<Image> glow(const TextureAtlas& atlas, float x, float y) {
    auto image = std::make_shared<Image>(atlas.texture(GLOW));
    // The pivot is the middle of the picture, so x and y name the glow's centre. It takes no
    // touches, so once shown it does not catch taps meant for a button beneath it.
    image->setPivot(image->width() / 2, image->height() / 2);
    image->setPosition(x, y);
    image->setVisible(false);
    image->setTouchable(false);
    return image;
}

void addIf(Container& layer, const std::shared_ptr<DisplayObject>& child) {
    if (child) layer.addChild(child);
}

}  // namespace

TableWidgets::~TableWidgets() = default;

void TableWidgets::makeButtons(const TextureAtlas& atlas, const DisplayObject* drawDeck) {
    using namespace TableLayout;
    const float w = _scene.w;
    const float h = _scene.h;
    // Without a draw deck the widgets are placed as if a deck of no width stood at the middle of
    // the bottom edge: on a screen 1000 wide at scale 1, the undo's x is 500 + 0 + 50 = 550.
    const float deckX = drawDeck ? drawDeck->x() : w / 2;
    const float deckY = drawDeck ? drawDeck->y() : h;
    const float deckWidth = drawDeck ? drawDeck->width() : 0;

    _undoBtn = std::make_shared<UndoButton>(atlas.texture(UNDO));
    _undoBtn->setPivot(_undoBtn->width() / 2, _undoBtn->height() / 2);
    // The pivot is central, so this is the button's centre. With h 1000, a button 80 high and
    // scale 1, y is 980 - 40 + 6 = 946.
    _undoBtn->setPosition(deckX + deckWidth + _scene.px(UNDO_GAP),
                          static_cast<float>(BUTTON_ROW * h - _undoBtn->height() / 2 + _scene.px(UNDO_DROP)));
    _undoBtn->setEnabled(false);

    _buyUndoBtn = std::make_shared<BuyUndoButton>(atlas.texture(UNDO));
    _buyUndoBtn->setPivot(_buyUndoBtn->width() / 2, _buyUndoBtn->height() / 2);
    // The paid undo lies on the very spot of the free one, so moving one means moving the other
    // and the glow.
    _buyUndoBtn->setPosition(_undoBtn->x(), _undoBtn->y());
    _buyUndoBtn->setEnabled(false);

    _drawNumWidget = std::make_shared<DrawNumberWidget>(_viewToken);
    _drawNumWidget->setPosition(deckX - _scene.px(DRAW_NUM_OFFSET), deckY - _scene.px(DRAW_NUM_OFFSET));

    _buyCardsBtn = std::make_shared<BuyCardsButton>(atlas.texture(FIVE_CARDS));
    // Centres the button in the width left beside the deck, then shifts it. With w 1000, a deck of
    // 200, a button of 100 and scale 1, x is 350 - 15 + 128 = 463.
    _buyCardsBtn->setPosition(
        static_cast<float>(0.5 * (w - deckWidth - _buyCardsBtn->width()) - BUY_CARDS_X_PART * w + _scene.px(BUY_CARDS_X)),
        static_cast<float>(BUTTON_ROW * h - _buyCardsBtn->height() / 2 + _scene.px(BUY_CARDS_DROP)));
    _buyCardsBtn->setEnabled(false);

    _buyJokerBtn = std::make_shared<BuyJokerButton>(atlas.texture(JOKER));
    _buyJokerBtn->setPosition(static_cast<float>(JOKER_X_PART * w + JOKER_X * _scene.sf), _undoBtn->y() - _scene.px(JOKER_RISE));
    _buyJokerBtn->setEnabled(false);

    _buyUndoBtnGlow = glow(atlas, _undoBtn->x(), _undoBtn->y());
    // The joker's glow keeps the joker's first height while the joker settles on the button row.
    _buyJokerGlow = glow(atlas, _buyJokerBtn->x(), _buyJokerBtn->y());
}

void TableWidgets::makeProfiles(float backgroundHeight) {
    using namespace TableLayout;
    const float profileY = whole(PROFILE_Y_PART * backgroundHeight);
    _userProfile = std::make_shared<UserProfileWidget>(_viewToken, true);
    _userProfile->setY(profileY);
    _userProfile->setVisible(false);
    _opponentProfile = std::make_shared<UserProfileWidget>(_viewToken, false);
    _opponentProfile->setY(profileY);
    _opponentProfile->setVisible(false);

    _streakMeter = std::make_shared<StreakMeterWidget>(_viewToken);
    // Reads the joker's height, so the button must exist by now. With h 1000 and a joker 90 high
    // the row is 980 - 45 = 935, shared by the streak meter and the joker.
    const float buttonRow = whole(BUTTON_ROW * _scene.h - _buyJokerBtn->height() / 2);
    _streakMeter->setPosition(_undoBtn->x() + _undoBtn->width() + _scene.px(STREAK_GAP), buttonRow);
    _streakMeter->setVisible(false);
    _buyJokerBtn->setY(buttonRow);
}

void TableWidgets::placeProfiles(bool live) {
    _view.addChild(_userProfile);
    // The width is read after the profile has joined the view. At scale 1 a profile 200 wide gets
    // x = 110 + 100 = 210.
    _userProfile->setX(_scene.px(TableLayout::USER_PROFILE_X) + _userProfile->width() / 2);
    if (live) addOpponentProfileWidget();
}

void TableWidgets::makeTip() {
    // The scene's layers must be set before this call, because the tip is given the pointers they
    // hold now.
    _tipWidget = std::make_shared<TipWidget>(_viewToken, _scene.layoutHolder, _scene.pileHolder, _scene.cards);
}

void TableWidgets::fillBelowLayout(Container& gameHolder, const std::shared_ptr<DisplayObject>& drawDeck,
                                   const std::shared_ptr<DisplayObject>& resign) const {
    gameHolder.addChild(_buyUndoBtnGlow);
    gameHolder.addChild(_buyUndoBtn);
    addIf(gameHolder, drawDeck);
    gameHolder.addChild(_drawNumWidget);
    addIf(gameHolder, resign);
}

void TableWidgets::fillBelowPile(Container& gameHolder) const {
    gameHolder.addChild(_buyJokerGlow);
    gameHolder.addChild(_undoBtn);
    gameHolder.addChild(_buyJokerBtn);
}

void TableWidgets::fillTop(Container& gameHolder) const { gameHolder.addChild(_streakMeter); }

void TableWidgets::addOpponentProfileWidget() {
    // A profile that already has a parent is left alone, so repeated calls neither add it twice
    // nor move it.
    if (!_opponentProfile || _opponentProfile->parent() != nullptr) return;
    const auto gameLayer = _view.childIndex(_scene.gameHolder.get());
    if (gameLayer) {
        // Taking the game layer's own index puts the profile directly beneath it, so cards and
        // buttons are drawn over the profile.
        _view.addChildAt(_opponentProfile, *gameLayer);
    } else {
        _view.addChild(_opponentProfile);
    }
    // Its right edge stays clear of the screen's edge, where the opponent's picture sits.
    _opponentProfile->setX(_scene.w - _opponentProfile->width() / 2 - _scene.px(TableLayout::OPPONENT_PROFILE_MARGIN));
}

void TableWidgets::setPlayersWidgetsVisible(bool visible) const {
    if (_opponentProfile) _opponentProfile->setVisible(visible);
    if (_userProfile) _userProfile->setVisible(visible);
}

void TableWidgets::setPicturesTouchable(bool touchable, bool live) const {
    if (_userProfile && _userProfile->userAvatar()) _userProfile->userAvatar()->setTouchable(touchable);
    if (live && _opponentProfile && _opponentProfile->userAvatar()) _opponentProfile->userAvatar()->setTouchable(touchable);
}

void TableWidgets::addTip() const {
    if (_tipWidget && _tipWidget->parent() == nullptr) _scene.gameHolder->addChild(_tipWidget);
}

void TableWidgets::updateDrawNum(int count) const {
    if (_drawNumWidget) _drawNumWidget->setDrawNum(std::to_string(count));
}

void TableWidgets::showDrawNum() const {
    // One check covers both widgets, because makeButtons creates the counter and the extra-cards
    // button together.
    if (!_drawNumWidget) return;
    // A counter already in the layer keeps its depth from fillBelowLayout; one that was taken out
    // comes back on top.
    if (_drawNumWidget->parent() != _scene.gameHolder.get()) _scene.gameHolder->addChild(_drawNumWidget);
    if (_buyCardsBtn->parent() == _scene.gameHolder.get()) _buyCardsBtn->removeFromParent();
    _buyCardsBtn->setTouchable(false);
}

void TableWidgets::showBuyCardsBtn() const {
    if (!_buyCardsBtn) return;
    // The counter leaves as the button enters, so the two are never both in the game layer after
    // either show method.
    if (_drawNumWidget->parent() == _scene.gameHolder.get()) _drawNumWidget->removeFromParent();
    if (_buyCardsBtn->parent() != _scene.gameHolder.get()) _scene.gameHolder->addChild(_buyCardsBtn);
    _buyCardsBtn->setTouchable(true);
}

}  // namespace rez
