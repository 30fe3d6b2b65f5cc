#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <map>

namespace rez::devserver {

/// Server events waiting for each player's next reply.
///
/// The game reads a reply's events from the end and keeps one of each type, so a reply carries at most one event
/// of a type, listed in reverse; the rest wait for the next reply.
class EventQueue {
public:
    /// `event` is {t, d}.
    void push(std::int64_t player, nlohmann::json event);
    /// Queues `event` in place of any waiting event of its type: for news that only its latest form is worth.
    void replace(std::int64_t player, nlohmann::json event);
    /// The events for one reply, listed so that the one queued first is read first; empty if none wait.
    nlohmann::json takeForReply(std::int64_t player);

private:
    std::map<std::int64_t, std::deque<nlohmann::json>> _waiting;
};

}  // namespace rez::devserver
