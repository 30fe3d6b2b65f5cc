#pragma once

#include <memory>

#include "engine/core/WallClock.hpp"

namespace rez {

class DisplayObject;
class EventContext;
class EventDispatcher;
class GameScreenMediator;
class InGameProduct;
class InGameStore;

/// The game screen's buttons and in-match purchases: it tells the table's presses apart, prices the extra cards,
/// the joker and the paid undo, checks and charges the wallet in whole coins, books each purchase at its real
/// price, hands it to the match model, and greys each purchase button the player cannot pay. Without an in-match
/// store the purchase buttons stay greyed and buy nothing; a free joker needs none.
class TablePurchases {
public:
    static constexpr WallClock::Milliseconds PRICES_RETRY_MS = 1000;
    static constexpr const char* NOT_ENOUGH_COINS = "Not enough coins";
    static constexpr const char* COINS = " Coins";
    static constexpr const char* STORE_ID = "in_game_store";
    static constexpr const char* STORE_SLOT = "in_game";
    static constexpr const char* STORE_SORT = "in_game";

    explicit TablePurchases(GameScreenMediator& screen) : _screen(screen) {}

    /// Its listeners: the accepted extra-cards offer, and the offer itself.
    void listen(EventDispatcher& events);
    /// A press on the stage, told apart by its target; the hint arrows are refreshed after any press.
    void onBtnTriggered(EventContext& context);
    /// The three prices on their buttons; while the store has not come, again every second.
    void setButtonsPrices();
    /// Greys each purchase button that cannot be used or paid now.
    void checkWalletBalance();
    /// Whether the paid undo's current price can be paid.
    bool isUndoAffordable();
    /// Five more cards, when the wallet pays them and the match is on.
    void buyCardsAction();

private:
    void onSettingsButton();
    void buyJoker();
    void buyUndo();
    /// Books the purchase, hands it to the model and raises the product's price.
    void buyItem(const InGameProduct& product);
    /// Takes the product's price from the wallet and shows what was paid at `button`.
    bool charge(const InGameProduct& product, const DisplayObject& button);
    bool isAffordable(const std::shared_ptr<InGameProduct>& product);
    void onShowNoMovesPopup();
    InGameStore* store() const;

    GameScreenMediator& _screen;
    TimerHandle _pricesRetry;
};

}  // namespace rez
