#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rez {

/// What a message carries: a class of item and its amount.
struct MessageAttachment {
    /// None when the record names no class.
    std::optional<std::string> classId;
    double value = 0;
};

/// One message of the player's message center: a gift, a friend's request for coins, the answer to the player's own
/// request, or the reward for an invited friend who joined.
struct Message {
    static constexpr std::string_view TYPE_SEND = "Send";
    static constexpr std::string_view TYPE_REQUEST = "Request";
    static constexpr std::string_view TYPE_REQUEST_RESPONCE = "RequestResponse";
    static constexpr std::string_view TYPE_INVITE = "InviteResponse";
    static constexpr std::string_view UNKNOWN_NAME = "Unknown";

    std::string id;
    std::string type;
    /// The line shown under the sender's name.
    std::string title;
    std::string body;
    /// The sender's user id at the back end.
    std::string senderId;
    std::string sent;
    /// None when the record has no list.
    std::optional<std::vector<MessageAttachment>> attachments;
    /// From the friends list, when the sender is among the friends who play.
    std::string senderName = std::string(UNKNOWN_NAME);
    std::string senderAvatarUrl;
    /// A placeholder row whose picture is not loaded.
    bool isFake = false;

    /// Reads one record of the back end's message list; `defaultAvatar` is the picture of a sender who is not
    /// among the friends. Numbers where texts are expected are kept as their text.
    static std::shared_ptr<Message> fromRecord(const nlohmann::json& record, const std::string& defaultAvatar);

    /// Whether the message center can show it: at least one attachment, each of a known class other than energy.
    bool isShowable() const;
};

}  // namespace rez
