/*
 * Turns presses on the game screen's buttons into undos, resign questions and purchases, and keeps
 * the purchase buttons in step with the coins. A paid purchase runs through charge, which takes
 * the coins, and then buyItem, which journals it, hands it to the match model and tells the store;
 * the order matters because the store call moves the price. Store, view and match model are
 * fetched from the screen at each use, since each can be absent. The out-of-cards offer comes back
 * as an event that leads to buyCardsAction.
 */
#include "app/mediators/game/TablePurchases.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "app/controllers/IMatchTutorial.hpp"
#include "app/mediators/GameScreenMediator.hpp"
#include "app/models/IInGameShop.hpp"
#include "app/models/match/MatchModel.hpp"
#include "app/models/vo/InGameProduct.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/SettingsWidget.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/popups/game/NoMovesPopupOptions.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/features/models/IMatchWallet.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/IRewardJournal.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

namespace {

constexpr std::string_view OUT_OF_CARDS_TIMEOUT = "outOfCardsDialogTimeout";

// COINS brings its own leading space, so a price of 150 reads "-150 Coins".
std::string paid(double price) { return "-" + shortestText(price) + TablePurchases::COINS; }

}  // namespace

// The offer is a round trip: the second event queues the popup and its acceptance arrives later as
// the first, so buyCardsAction has to check the match and the store again by itself.
void TablePurchases::listen(EventDispatcher& events) {
    events.listen(_screen._eventMap, AppEvent::MORE_CARDS_CONFIRMED, [this] { buyCardsAction(); });
    events.listen(_screen._eventMap, AppEvent::SHOW_NO_MOVES_POPUP, [this] { onShowNoMovesPopup(); });
}

InGameStore* TablePurchases::store() const { return _screen._stores->inGameStore().get(); }

void TablePurchases::setButtonsPrices() {
    GameScreenView* view = _screen._view;
    if (view == nullptr) return;
    InGameStore* shop = store();
    if (shop == nullptr) {
        // Cancelling first leaves one retry pending at most, even when something else calls this
        // method during the wait.
        _screen._clock->cancel(_pricesRetry);
        _pricesRetry = _screen._clock->setTimeout(_screen._eventMap, PRICES_RETRY_MS, [this] { setButtonsPrices(); });
        return;
    }
    // An absent button or product is skipped, so one gap does not hold back the other prices.
    const auto show = [](const std::shared_ptr<PriceButton>& button, const std::shared_ptr<InGameProduct>& product) {
        if (button && product) button->setPrice(shortestText(product->price()));
    };
    show(view->buyCardsBtn(), shop->cards());
    show(view->buyUndoBtn(), shop->undo());
    show(view->buyJokerBtn(), shop->joker());
}

bool TablePurchases::isAffordable(const std::shared_ptr<InGameProduct>& product) {
    // A missing product counts as unaffordable, which lets callers pass a null one. The price is
    // cut to whole coins just as in charge, so the check and the charge agree: at 150.5 both use
    // 150.
    return product && _screen._wallet->isAbleToBuy(product->currency(), truncateToInt(product->price()));
}

bool TablePurchases::isUndoAffordable() {
    InGameStore* shop = store();
    return shop != nullptr && isAffordable(shop->undo());
}

// Works out each button afresh from the model, the wallet and the store, so it can be repeated
// freely after any change. Without a view or a match the buttons keep their state.
void TablePurchases::checkWalletBalance() {
    GameScreenView* view = _screen._view;
    MatchModel* model = _screen._matchModel;
    if (view == nullptr || model == nullptr) return;
    InGameStore* shop = store();
    if (const auto& cards = view->buyCardsBtn()) cards->setEnabled(shop != nullptr && isAffordable(shop->cards()));
    if (const auto& joker = view->buyJokerBtn()) {
        // Free jokers come before the price check, so the button works with no coins and with no
        // store.
        if (model->jokerNum() > 0) {
            joker->setEnabled(true);
        } else if (shop != nullptr && shop->joker()) {
            // In tutorial mode, once isStepAfterTutorialGames holds, a joker that could be paid
            // stays greyed; a free one is not held back.
            const bool afterTutorials = _screen.isMode(MatchManager::TUTORIAL) && _screen.isStepAfterTutorialGames();
            // Asked in any case: the check itself tells usage tracking that the coins ran short.
            const bool affordable = isAffordable(shop->joker());
            joker->setEnabled(affordable && !afterTutorials);
        } else {
            joker->setEnabled(false);
        }
    }
    if (const auto& undo = view->buyUndoBtn()) {
        undo->setEnabled(shop != nullptr && shop->undo() && isAffordable(shop->undo()) && model->buyUndoPossible());
    }
}

void TablePurchases::onBtnTriggered(EventContext& context) {
    GameScreenView* view = _screen._view;
    if (view == nullptr) return;
    const DisplayObject* target = context.target();
    // A button the view lacks compares as null below, so a null target has to leave here or it
    // would match a missing button.
    if (target == nullptr) return;
    const bool playing = _screen._matchModel != nullptr && _screen._matchModel->isPlaying();
    const auto& panel = view->settingsWidget();
    // The resign button exists on the table and in the settings panel. Both lead to the same
    // question, and neither depends on `playing`.
    if (target == view->resignBtn().get() || (panel && target == panel->resignBtn().get())) {
        _screen._relay.resignMatch();
    } else if (target == view->undoBtn().get()) {
        // Like a purchase, an undo needs a running match: after the end it would take back a decided play.
        if (playing) {
            _screen._matchModel->undo();
            _screen._relay.updateUndoBtn();
        }
    } else if (target == view->buyCardsBtn().get()) {
        if (playing) {
            InGameStore* shop = store();
            if (shop != nullptr && isAffordable(shop->cards())) {
                buyCardsAction();
            } else {
                view->animateCoinsValue(*view->buyCardsBtn(), NOT_ENOUGH_COINS);
            }
            // Runs after a refusal too, so the button greys once a press has shown that the coins
            // are short.
            checkWalletBalance();
        }
    } else if (target == view->buyJokerBtn().get()) {
        if (playing) buyJoker();
    } else if (target == view->buyUndoBtn().get()) {
        if (playing) buyUndo();
    } else if (target == view->settingsBtn().get()) {
        onSettingsButton();
    }
    // Whatever was pressed, a popup's button too.
    _screen._relay.updateTip();
}

// Called for a press on the settings button alone, so the view and that button are known to exist.
// The button's pressed state decides whether the panel opens or closes.
void TablePurchases::onSettingsButton() {
    GameScreenView& view = *_screen._view;
    if (!view.settingsBtn()->isPressed()) {
        view.hideSettings();
        return;
    }
    view.showSettings();
    const auto& panel = view.settingsWidget();
    if (!panel || !panel->resignBtn()) return;
    const bool playing = _screen._matchModel != nullptr && _screen._matchModel->isPlaying();
    // In tournament mode the button is enabled even when no play is running; elsewhere it needs a
    // running match outside the tutorial.
    panel->resignBtn()->setEnabled((!_screen.isMode(MatchManager::TUTORIAL) && playing) ||
                                   _screen.isMode(MatchManager::TOURNAMENT));
}

// The caller has checked that a match is running, so the view and the model are there, while the
// store may still be null. Free jokers go first: with two left and a full wallet, a press leaves
// one and takes no coins.
void TablePurchases::buyJoker() {
    GameScreenView& view = *_screen._view;
    MatchModel& model = *_screen._matchModel;
    InGameStore* shop = store();
    const std::shared_ptr<InGameProduct> joker = shop != nullptr ? shop->joker() : nullptr;
    if (model.jokerNum() > 0) {
        // A free joker costs nothing, books nothing and leaves the price as it is.
        model.buyItem(joker ? std::string_view(joker->classId()) : MatchModel::JOKER_PRODUCT);
        model.setJokerNum(model.jokerNum() - 1);
        // The paid branch gets this check from buyItem. Here the last free joker may just have
        // gone, and the button then depends on the price.
        checkWalletBalance();
    } else if (isAffordable(joker)) {
        // Charging comes before buyItem because the store moves the price there; the other way
        // round the player would pay the next joker's price.
        charge(*joker, *view.buyJokerBtn());
        buyItem(*joker);
        // Read again after buyItem, so the button shows what the next joker costs.
        view.buyJokerBtn()->setPrice(shortestText(joker->price()));
    } else {
        view.animateCoinsValue(*view.buyJokerBtn(), NOT_ENOUGH_COINS);
    }
}

// The price is checked twice, first to allow the purchase and then to warn about the next one.
// With 300 coins and a price of 200 that rises to, say, 250, the undo is made with 100 coins left
// and the notice still appears.
void TablePurchases::buyUndo() {
    GameScreenView& view = *_screen._view;
    MatchModel& model = *_screen._matchModel;
    InGameStore* shop = store();
    const std::shared_ptr<InGameProduct> undo = shop != nullptr ? shop->undo() : nullptr;
    if (model.buyUndoPossible() && isAffordable(undo)) {
        charge(*undo, *view.buyUndoBtn());
        buyItem(*undo);
        // The undo bought is spent at once.
        model.undo();
        view.buyUndoBtn()->setPrice(shortestText(undo->price()));
    }
    // The free and the paid undo share one place; the raised price may be out of reach already.
    if (!isAffordable(undo) && view.undoBtn()) view.animateCoinsValue(*view.undoBtn(), NOT_ENOUGH_COINS);
    // buyItem has already judged the buttons, but before model.undo changed what can be undone.
    checkWalletBalance();
}

// Serves both the button and the accepted offer, so it relies on no check made by its caller.
void TablePurchases::buyCardsAction() {
    GameScreenView* view = _screen._view;
    MatchModel* model = _screen._matchModel;
    InGameStore* shop = store();
    // An offer accepted as the match ends buys nothing: the engine would not deal the cards.
    if (view == nullptr || model == nullptr || !model->isPlaying() || shop == nullptr) return;
    const std::shared_ptr<InGameProduct> cards = shop->cards();
    // charge takes the coins, so it stands last, after the product and the button are known to
    // exist. A refused charge ends here with nothing bought.
    if (!cards || !view->buyCardsBtn() || !charge(*cards, *view->buyCardsBtn())) return;
    buyItem(*cards);
    view->buyCardsBtn()->setPrice(shortestText(cards->price()));
}

bool TablePurchases::charge(const InGameProduct& product, const DisplayObject& button) {
    if (!_screen._statsModel->buyItem(product.currency(), truncateToInt(product.price()))) return false;
    _screen._view->animateCoinsValue(button, paid(product.price()));
    return true;
}

// Takes no coins itself, so a successful charge has to come first. A match without a location is
// journalled with location 0.
void TablePurchases::buyItem(const InGameProduct& product) {
    const auto& location = _screen._matchManager->location();
    // The journal stamps every record in whole seconds.
    _screen._progressManager->buyItem(_screen._matchManager->matchID(), _screen._clock->epochSeconds(), product.id(),
                                      product.price(), STORE_ID, STORE_SLOT, STORE_SORT, location ? location->id() : 0);
    _screen._matchModel->buyItem(product.classId());
    // Comes after the journal entry, which would otherwise carry the price of the next purchase.
    if (InGameStore* shop = store()) shop->buyItem(product.classId());
    checkWalletBalance();
}

void TablePurchases::onShowNoMovesPopup() {
    const auto feature = _screen._configManager->getFeature(ConfigFeaturesEnum::OUT_OF_CARDS);
    InGameStore* shop = store();
    if (!feature || !feature->enabled() || shop == nullptr || !shop->cards()) return;
    // Stays empty when the setting is missing or not a number, since get<double> would throw on a
    // string. An integer such as 15 passes and becomes 15.0.
    std::optional<double> timeout;
    if (const auto& settings = feature->settings(); settings && settings->is_object()) {
        const auto found = settings->find(OUT_OF_CARDS_TIMEOUT);
        if (found != settings->end() && found->is_number()) timeout = found->get<double>();
    }
    // The price given here is for the popup; on acceptance buyCardsAction reads the store's price
    // again.
    _screen._popupManager->add(&_screen._popupProvider->noMovesPopup(), {}, AppEvent::MORE_CARDS_CONFIRMED,
                               AppEvent::SHOW_PLAYER_STUCK_RIBBON, 0, true,
                               std::make_shared<NoMovesPopupOptions>(shop->cards()->price(), timeout));
}

}  // namespace rez
