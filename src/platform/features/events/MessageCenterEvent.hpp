#pragma once

#include "engine/core/Event.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

/// Whether the friend lists and the message list are to be shown blurred and out of reach: for a guest, or
/// without the friends permission.
struct MessageCenterListToggle {
    bool needDisable = true;
};

/// The message center's events: the back end's answers about messages, and the model's own news.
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
/// The model's ready state changed: read it from the model.
inline constexpr Event<> MESSAGE_CENTER_STATUS_UPDATED{"message_center_status_updated"};
/// The message center, ask-coins or invite popup closed, whichever way.
inline constexpr Event<PopupResult> MESSAGE_CENTER_CLOSED{"message center is closed"};
inline constexpr Event<MessageCenterListToggle> TOGGLE_MESSAGE_CENTER_LIST{"toggle_message_center_list"};
/// The friends who may be asked or invited changed: read them from the model.
inline constexpr Event<> MESSAGE_CENTER_FRIENDS_UPDATED{"message_center_friends_updated"};
/// The model has read its configuration.
inline constexpr Event<> MESSAGE_CENTER_MODEL_READY{"message_center_model_ready"};
}  // namespace MessageCenterEvent

}  // namespace rez
