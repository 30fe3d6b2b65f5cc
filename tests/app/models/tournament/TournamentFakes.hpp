#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/events/PlatformEvent.hpp"
#include "platform/services/serverapi/ITournamentApi.hpp"

namespace rez::test {

/// The back end's tournament calls, written down: the joins, and each profile request with its callbacks, which
/// the test answers or fails one by one as the back end would.
class FakeTournamentApi : public ITournamentApi {
public:
    void joinTournament(int locationId, ApiCallbacks) override { joins.push_back(locationId); }
    void getUsersAvatarsForTournament(const std::vector<std::string>& userIds, ApiCallbacks callbacks) override {
        asked.push_back(userIds.empty() ? std::string() : userIds.front());
        _open.push_back({asked.back(), std::move(callbacks)});
    }

    /// Answers the oldest open request for `uid` with these user records.
    void answer(const std::string& uid, const nlohmann::json& users) {
        const ApiCallbacks callbacks = take(uid);
        const nlohmann::json reply{{"d", {{"u", users}}}};
        if (callbacks.onSuccess && callbacks.owner.alive()) {
            callbacks.onSuccess(ServerReply{std::make_shared<const nlohmann::json>(reply)});
        }
    }
    /// Answers with the player's own record.
    void answer(const std::string& uid) { answer(uid, nlohmann::json::array({record(uid)})); }
    void fail(const std::string& uid) {
        const ApiCallbacks callbacks = take(uid);
        if (callbacks.onFailure && callbacks.owner.alive()) callbacks.onFailure(ApiFailure{});
    }
    /// Answers every open request with its player's record, oldest first.
    void answerAll() {
        while (!_open.empty()) answer(_open.front().uid);
    }
    bool isOpen(const std::string& uid) const {
        for (const Open& request : _open) {
            if (request.uid == uid) return true;
        }
        return false;
    }

    /// The record the back end keeps for player `uid`: named "Player <uid>".
    static nlohmann::json record(const std::string& uid) {
        return {
            {"uid", uid}, {"name", "Player " + uid}, {"avatar", ""}, {"stats", {{"exp", {{"level", 3}}}, {"sl", {{"wins", 0}}}}}};
    }

    std::vector<int> joins;
    /// Every id asked for, in order, answered or not.
    std::vector<std::string> asked;

private:
    struct Open {
        std::string uid;
        ApiCallbacks callbacks;
    };
    ApiCallbacks take(const std::string& uid) {
        for (auto it = _open.begin(); it != _open.end(); ++it) {
            if (it->uid != uid) continue;
            ApiCallbacks callbacks = std::move(it->callbacks);
            _open.erase(it);
            return callbacks;
        }
        ADD_FAILURE() << "no open profile request for " << uid;
        return {};
    }

    std::vector<Open> _open;
};

}  // namespace rez::test
