#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "platform/events/EventData.hpp"
#include "platform/services/stores/StoreEventData.hpp"

namespace rez {

/// What asked for a store: "widget" from the top bar and the lobby, or the source of a match start.
struct StoreInvocation {
    std::string source;
};

/// The store's events. The rest of the catalogue comes with the billing store.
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
inline constexpr Event<> FETCH_COIN_STORE_FAILED{"fetch coin store failed"};
/// The full coin store was declined.
inline constexpr Event<PopupResult> COINS_STORE_IS_CLOSED{"coins store is closed"};
/// The low-coins offer was declined.
inline constexpr Event<PopupResult> LOW_COINS_STORE_CLOSED{"low_coins_store_closed"};
/// The popup after a purchase closed; its `storeType` names the store the product came from.
inline constexpr Event<PopupResult> PAYMENT_SUCCESS_POPUP_CLOSED{"payment success popup closed"};
/// The coin store popup has left the screen, whatever closed it.
inline constexpr Event<> STORE_CLOSED{"store closed"};
}  // namespace StoreEvent

}  // namespace rez
