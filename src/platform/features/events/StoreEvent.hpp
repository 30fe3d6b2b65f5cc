#pragma once

#include "engine/core/Event.hpp"
#include "platform/events/EventData.hpp"
#include "platform/services/stores/StoreEventData.hpp"

namespace rez {

/// The store's events. The rest of the catalogue comes with the billing store.
namespace StoreEvent {
/// The back end accepted a purchase's receipt report: the parsed reply, whose `d.success` tells.
inline constexpr Event<ServerReply> REPORT_CONFIRMED{"report confirmed"};
/// The back end accepted the receipt of a purchase that the billing store made.
inline constexpr Event<StoreEventData> PURCHASE_COMPLETED{"purchase completed"};
}  // namespace StoreEvent

}  // namespace rez
