#pragma once

#include "engine/core/Event.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

/// The message center's events: the back end's answers about messages. The rest of the catalogue comes with
/// the message center itself.
namespace MessageCenterEvent {
inline constexpr Event<ServerReply> MESSAGES_RECEIVED{"messages received"};
inline constexpr Event<> MESSAGES_RECEIVED_FAILED{"messages recieved failed"};
inline constexpr Event<ServerReply> MESSAGE_ACCEPTED{"message accepted"};
inline constexpr Event<> MESSAGE_ACCEPTED_FAILED{"message accepted failed"};
inline constexpr Event<ServerReply> MESSAGE_SEND_SUCCESS{"message_send_success"};
inline constexpr Event<> MESSAGE_SEND_FAILED{"message_send_failed"};
/// Reserved: nothing listens.
inline constexpr Event<ServerReply> USER_AVATAR_MESSAGE_CENTER_SUCCESS{"user avatar message center success"};
inline constexpr Event<> USER_AVATAR_MESSAGE_CENTER_FAILED{"user avatar message center failed"};
/// The message center, ask-coins or invite popup has closed, whoever opened it.
inline constexpr Event<> MESSAGE_CENTER_IS_CLOSED{"message center is closed"};
}  // namespace MessageCenterEvent

}  // namespace rez
