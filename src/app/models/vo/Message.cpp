/*
 * Turns one record of the message list into a Message and decides whether it can be shown. Reading
 * is lenient: a missing or mistyped value leaves its default, and an unusable attachment stays in
 * the list so that isShowable can reject the whole message.
 */
#include "app/models/vo/Message.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace rez {

namespace {

/// The game has no energy: messages that carry it are not shown.
constexpr std::string_view ENERGY_CLASS = "energy";

// Numbers and booleans become their JSON text, so 42 gives "42" and true gives "true"; null, lists
// and objects read as empty.
std::string textOf(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number() || found->is_boolean()) return found->dump();
    return {};
}

}  // namespace

std::shared_ptr<Message> Message::fromRecord(const nlohmann::json& record, const std::string& defaultAvatar) {
    auto message = std::make_shared<Message>();
    message->senderAvatarUrl = defaultAvatar;
    if (!record.is_object()) return message;
    message->id = textOf(record, "id");
    message->type = textOf(record, "type");
    message->title = textOf(record, "title");
    message->body = textOf(record, "body");
    message->senderId = textOf(record, "senderId");
    message->sent = textOf(record, "sent");
    const auto attachments = record.find("attachments");
    if (attachments != record.end() && attachments->is_array()) {
        std::vector<MessageAttachment>& list = message->attachments.emplace();
        for (const nlohmann::json& entry : *attachments) {
            MessageAttachment attachment;
            if (entry.is_object()) {
                const auto classId = entry.find("classId");
                if (classId != entry.end() && classId->is_string()) attachment.classId = classId->get<std::string>();
                const auto value = entry.find("value");
                if (value != entry.end() && value->is_number()) attachment.value = value->get<double>();
            }
            // Added even when the entry is no object or has no class: dropping it would let the
            // remaining attachments pass as a complete gift.
            list.push_back(std::move(attachment));
        }
    }
    return message;
}

// none_of is true for an empty list, so emptiness has to be ruled out first.
bool Message::isShowable() const {
    if (!attachments || attachments->empty()) return false;
    return std::none_of(attachments->begin(), attachments->end(), [](const MessageAttachment& attachment) {
        return !attachment.classId || *attachment.classId == ENERGY_CLASS;
    });
}

}  // namespace rez
