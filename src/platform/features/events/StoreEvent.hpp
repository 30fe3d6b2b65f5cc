#pragma once

#include "engine/core/Event.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

/// The store's events. The rest of the catalogue comes with the billing store.
namespace StoreEvent {
/// The back end accepted a purchase's receipt report: the parsed reply, whose `d.success` tells.
inline constexpr Event<ServerReply> REPORT_CONFIRMED{"report confirmed"};
}  // namespace StoreEvent

}  // namespace rez
