/*
 * Shows the player's balance as a number that runs to each new value, inside a widget that acts as
 * one button. The model's binding and ordinary bankroll events go through setBlcVal, which starts
 * a tween; the tween writes its steps through setBalance, which updates the text. An instant
 * update stops the tween and calls setBalance directly. A request for the coin store turns touches
 * off until the store closes or fails to load.
 */
#include "app/views/common/topbar/BalanceWidget.hpp"

#include "app/views/common/UiFactory.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/ColorMatrixFilter.hpp"
#include "engine/display/Image.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/models/IPlayerWallet.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/utils/common/GuiUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

// Ties the tween to the widget's own getter and setter, so each step of a count also redraws the
// text.
constexpr auto SHOWN_BALANCE = memberProperty<&BalanceWidget::balance, &BalanceWidget::setBalance>;

// The layout, in design pixels. The button's touch zone, the coin display enlarged by half, is moved this far
// from the button's own place so that it lies over the display: the whole widget is the button.
constexpr double ZONE_SHIFT_X = -150;
constexpr double ZONE_SHIFT_Y = -10;
// The balance is set right-aligned between the display's coin and the button.
constexpr double TEXT_LEFT = 50;
constexpr double TEXT_GAP = 4;
constexpr double BUY_SIZE = 18;
constexpr double BUY_LIFT = 1.5;

// Lengths are cut to whole pixels after scaling: at scale 1.5 the letters are 27, the shadow's
// distance goes from 2.25 to 2 and its blur from 1.5 to 1.
GradientTextLook buyLook(double sf) {
    GradientTextLook look;
    look.size = truncateToInt(BUY_SIZE * sf);
    look.bold = true;
    look.colors = {0xFFFFFF, 0xFFF1D6};
    look.gradRotation = 90;
    look.filters = {DropShadowFilter{static_cast<float>(truncateToInt(1.5 * sf)), 90, 0x6E2403, 0.9f,
                                     static_cast<float>(truncateToInt(1 * sf)), static_cast<float>(truncateToInt(1 * sf)), 2}};
    return look;
}

}  // namespace

BalanceWidget::BalanceWidget(std::string viewToken)
    : AbstractWidget(std::move(viewToken)),
      _boundBalance(this, "StatsModel", &IPlayerWallet::balance, &BalanceWidget::setBlcVal) {}

BalanceWidget::~BalanceWidget() = default;

void BalanceWidget::postConstruct() {
    AbstractWidget::postConstruct();
    const std::shared_ptr<TextureAtlas> atlas = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    // Without the atlas no part is made and no event is listened to, and _built stays false, so
    // setBalance does nothing.
    if (!atlas) return;
    const double sf = *_sf;

    auto display = atlas->texture("coins-widget-background");
    _bkg = std::make_shared<Image>(display);
    // The widget's origin is the display's middle, which is why the places below subtract half its
    // width or height.
    _bkg->setPivot(_bkg->width() / 2, _bkg->height() / 2);
    _bkg->setTouchable(false);
    addChild(_bkg);

    _btn =
        std::make_shared<AnimatedZoneButton>(atlas->texture("top-bar-widget-button-out"), display, *_juggler, std::nullopt, true);
    // With a display of 240 by 60 at scale 1, the position set next is (30, -20).
    _btn->adjustZoneCoords({static_cast<float>(ZONE_SHIFT_X * sf), static_cast<float>(ZONE_SHIFT_Y * sf)});
    // Where the moved zone's middle falls on the display's.
    _btn->setPosition(static_cast<float>(-ZONE_SHIFT_X * sf - _bkg->width() / 2),
                      static_cast<float>(-ZONE_SHIFT_Y * sf - _bkg->height() / 2));
    auto word = std::make_shared<Image>(_textureUtil->createGradientedText("BUY", buyLook(sf)));
    word->setPosition(static_cast<float>(truncateToInt((_btn->width() - word->width()) / 2 + sf)),
                      static_cast<float>(truncateToInt((_btn->height() - word->height()) / 2 + BUY_LIFT * sf)));
    _btn->addElement(word);
    addChild(_btn);

    _dispatcher->listen(this, StoreEvent::FETCH_COIN_STORE, &BalanceWidget::onFetchCoinStore);
    _dispatcher->listen(this, AppEvent::UPDATE_BANKROLL, &BalanceWidget::onBankroll);
    // Set last: setBalance reads the display and the button without a check and relies on this
    // flag.
    _built = true;
}

void BalanceWidget::preDestroy() {
    // The tween targets this widget, so it has to end before the parts it draws on are released.
    stopCount();
    // This also drops the two store listeners if the widget goes away while the store is open.
    if (_dispatcher) _dispatcher->unlistenAll(*this);
    _built = false;
    AbstractWidget::preDestroy();
    _btn.reset();
    _bkg.reset();
    _balance.reset();
}

void BalanceWidget::dispose() {
    if (_balance) _balance->dispose();
    AbstractWidget::dispose();
}

void BalanceWidget::setBlcVal(std::int32_t value) {
    // Without the clock there is nothing to run the count, so the value is logged and dropped.
    if (!_juggler) {
        Logging::getLogger<BalanceWidget>()->warn("something wrong... a balance came before the clock: {}", value);
        return;
    }
    // A count still under way would go on writing its own steps against the new one.
    stopCount();
    _count = _juggler->tween(*this, COUNT_SECONDS, Easing::EASE_OUT).to(SHOWN_BALANCE, value);
}

void BalanceWidget::setBalance(int value) {
    if (!_built) return;
    _blcVal = value;
    // The text field is made with the first balance, so no number shows before one is known. If
    // the font is missing, the value is kept and the next call tries again.
    if (!_balance) {
        std::shared_ptr<BitmapFont> font = _assetManager->getBitmapFont(AtlasEnum::BALANCE_FONT);
        if (!font) return;
        const double sf = *_sf;
        // With a display 240 pixels wide and the button at x = 30, at scale 1, the field runs from
        // -70 to 26 and is 96 wide.
        const float left = static_cast<float>(-_bkg->width() / 2 + TEXT_LEFT * sf);
        const float right = static_cast<float>(_btn->x() - TEXT_GAP * sf);
        _balance = std::make_shared<BitmapFontTextField>(right - left, _bkg->height(), "", std::move(font));
        _balance->setHAlign(TextAlign::Right);
        _balance->setAutoScale(true);
        _balance->setTouchable(false);
        _balance->setPosition(left, -_bkg->height() / 2);
        // Inserted at the button's index, the text is drawn just beneath the button.
        addChildAt(_balance, childIndex(_btn.get()).value_or(numChildren()));
    }
    _balance->setText(GuiUtil::commaNum(value));
}

void BalanceWidget::setEnabled(bool enabled) {
    // Before the widget is built there is no button, and the call leaves no trace.
    if (!_btn) return;
    if (enabled) {
        _btn->setFilter(nullptr);
    } else {
        _btn->setFilter(UiFactory::getDesaturation());
    }
    _btn->setEnabled(enabled);
}

void BalanceWidget::onBankroll(const BankrollUpdate& update) {
    if (update.is_instant) {
        // Without this the running count's next step would overwrite the instant value.
        stopCount();
        setBalance(static_cast<int>(update.value));
    } else {
        setBlcVal(static_cast<std::int32_t>(update.value));
    }
}

void BalanceWidget::onFetchCoinStore() {
    // Keeps the widget from being pressed again while the store loads or is open.
    setTouchable(false);
    _dispatcher->listen(this, StoreEvent::STORE_CLOSED, &BalanceWidget::onStoreGone);
    // A store whose data cannot be loaded never opens, and so never closes.
    _dispatcher->listen(this, StoreEvent::FETCH_STORE_FAILED, &BalanceWidget::onStoreGone);
}

void BalanceWidget::onStoreGone() {
    // Either event ends the wait, so both listeners go; the one that did not fire would otherwise
    // linger until a later store visit.
    _dispatcher->unlisten(this, StoreEvent::STORE_CLOSED, &BalanceWidget::onStoreGone);
    _dispatcher->unlisten(this, StoreEvent::FETCH_STORE_FAILED, &BalanceWidget::onStoreGone);
    setTouchable(true);
}

void BalanceWidget::stopCount() {
    // The clock may be absent, as setBlcVal allows for too. Clearing the handle afterwards keeps a
    // finished count from being removed twice.
    if (_juggler) _juggler->remove(_count);
    _count = {};
}

}  // namespace rez
