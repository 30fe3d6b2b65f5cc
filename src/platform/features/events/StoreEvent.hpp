#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "platform/events/EventData.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/services/stores/StoreEventData.hpp"

namespace rez {

/// What asked for a store: "widget" from the top bar and the lobby, or the source of a match start.
struct StoreInvocation {
    std::string source;
};

/// The store's events: opening the stores, and a purchase from its start to its result popups.
namespace StoreEvent {
/// The back end accepted a purchase's receipt report: the parsed reply, whose `d.success` tells.
inline constexpr Event<ServerReply> REPORT_CONFIRMED{"report confirmed"};
/// The back end accepted the receipt of a purchase that the billing store made.
inline constexpr Event<StoreEventData> PURCHASE_COMPLETED{"purchase completed"};
/// Opens the full coin store.
inline constexpr Event<StoreInvocation> FETCH_COIN_STORE{"fetch coin store"};
/// Offers coins for the entrance fee that cannot be paid.
inline constexpr Event<StoreInvocation> FETCH_LOW_COINS_STORE{"fetch_low_coins_store"};
/// Loading the store's data failed; no store opens.
inline constexpr Event<> FETCH_STORE_FAILED{"fetch coin store failed"};
/// The full coin store was declined.
inline constexpr Event<PopupResult> COIN_STORE_CLOSED{"coins store is closed"};
/// The low-coins offer was declined.
inline constexpr Event<PopupResult> LOW_COINS_STORE_CLOSED{"low_coins_store_closed"};
/// The popup after a purchase closed; its `storeType` names the store the product came from.
inline constexpr Event<PopupResult> PAYMENT_SUCCESS_POPUP_CLOSED{"payment success popup closed"};
/// The coin store popup has left the screen, whatever closed it.
inline constexpr Event<> STORE_CLOSED{"store closed"};
/// The store's data has loaded: a store that waits for it opens.
inline constexpr Event<> OPEN_STORE{"open coin store"};
/// The billing store has taken a purchase on.
inline constexpr Event<> PURCHASE_STARTED{"purchase started"};
/// A purchase failed: with the billing store's account of it, or without one when the receipt report failed.
inline constexpr const Event<PurchaseFailure>& PURCHASE_FAILED = PlatformEvent::PURCHASE_FAILED;
/// Declared for the catalogue's sake; nothing raises it.
inline constexpr Event<> REPORT_FAILED{"report failed"};
/// The purchase-failed popup was closed; its `storeType` names the store of the product, none after Back.
inline constexpr Event<PopupResult> PAYMENT_FAIL_POPUP_CLOSED{"payment fail popup closed"};
/// The purchase-failed popup's "Try again": its `product` is to be bought again.
inline constexpr Event<PopupResult> PAYMENT_TRY_AGAIN{"payment try again"};
}  // namespace StoreEvent

}  // namespace rez
