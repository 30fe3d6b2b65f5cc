/*
 * Reads a friend from either of two record shapes, the back end's or the social network's, into
 * one structure. The helpers return null or none for what is absent or mistyped, so fields keep
 * their defaults and nested lookups need no checks of their own.
 */
#include "app/models/vo/UserFriendVO.hpp"

#include <nlohmann/json.hpp>

namespace rez {

namespace {

// The pointer leads into the record itself and is valid only while that record lives unchanged.
const nlohmann::json* memberOf(const nlohmann::json& record, const char* key) {
    if (!record.is_object()) return nullptr;
    const auto found = record.find(key);
    return found != record.end() ? &*found : nullptr;
}

/// Ids come as texts or as numbers; both are kept as text.
std::optional<std::string> idText(const nlohmann::json* value) {
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number_integer()) return value->dump();
    return std::nullopt;
}

/// Present, and neither false, 0 nor the empty text.
bool truthy(const nlohmann::json* value) {
    if (value == nullptr || value->is_null()) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0;
    // Only emptiness counts, so the text "0" is true although the number 0 is not.
    if (value->is_string()) return !value->get<std::string>().empty();
    return true;
}

}  // namespace

std::shared_ptr<UserFriendVO> UserFriendVO::fromRecord(const nlohmann::json& record) {
    auto friendVO = std::make_shared<UserFriendVO>();
    const std::optional<std::string> id = idText(memberOf(record, "id"));
    const std::optional<std::string> socialId = idText(memberOf(record, "fb_uid"));
    // Only the back end's records name both ids; a social-network record's id is the network's.
    if (socialId) friendVO->id = id;
    // With id 7 and fb_uid 9 the friend gets both. With id 9 alone it gets fb_uid 9 and no
    // back-end id.
    friendVO->fb_uid = socialId.value_or(id.value_or(""));
    if (const nlohmann::json* name = memberOf(record, "name"); name != nullptr && name->is_string())
        friendVO->name = name->get<std::string>();
    if (const nlohmann::json* picture = memberOf(record, "picture")) {
        if (const nlohmann::json* data = memberOf(*picture, "data")) {
            if (const nlohmann::json* url = memberOf(*data, "url"); url != nullptr && url->is_string())
                friendVO->userAvatar = url->get<std::string>();
        }
    }
    // The time in requestIn counts only when sendIn is set; otherwise the field keeps -1, meaning
    // never asked.
    if (truthy(memberOf(record, "sendIn"))) {
        const nlohmann::json* requestIn = memberOf(record, "requestIn");
        if (requestIn != nullptr && requestIn->is_number()) friendVO->timeSinceLastCoinsRequestSeconds = requestIn->get<double>();
    }
    return friendVO;
}

}  // namespace rez
