/*
 * Keeps one queue per player and empties it in batches, each holding one event of a type.
 */
#include "devserver/EventQueue.hpp"

#include <algorithm>
#include <set>
#include <string>

namespace rez::devserver {

void EventQueue::push(std::int64_t player, nlohmann::json event) { _waiting[player].push_back(std::move(event)); }

void EventQueue::replace(std::int64_t player, nlohmann::json event) {
    auto& waiting = _waiting[player];
    // Read before `event` is moved into the queue below, while it still holds its type.
    const std::string type = event.value("t", "");
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&type](const nlohmann::json& queued) { return queued.value("t", "") == type; }),
                  waiting.end());
    waiting.push_back(std::move(event));
}

nlohmann::json EventQueue::takeForReply(std::int64_t player) {
    nlohmann::json events = nlohmann::json::array();
    const auto found = _waiting.find(player);
    if (found == _waiting.end()) return events;
    std::set<std::string> types;
    std::deque<nlohmann::json> later;
    for (auto& event : found->second) {
        if (types.insert(event.value("t", "")).second) {
            // Inserting at the front reverses the order: with A1, B1, A2 queued, the reply is [B1,
            // A1] and A2 stays for the next one.
            events.insert(events.begin(), std::move(event));
        } else {
            later.push_back(std::move(event));
        }
    }
    found->second = std::move(later);
    return events;
}

}  // namespace rez::devserver
