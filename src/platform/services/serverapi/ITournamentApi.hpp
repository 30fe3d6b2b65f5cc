#pragma once

#include <string>
#include <vector>

#include "platform/services/serverapi/ApiCall.hpp"

namespace rez {

/// The back end's calls of a tournament ("ApiService"): joining one and fetching the profiles of its players.
class ITournamentApi {
public:
    virtual ~ITournamentApi() = default;

    /// Joins a tournament at the location ("jt"); the reply raises "on_join_tournament_success" with the
    /// tournament id and the game-server host, or "on_join_tournament_failed".
    virtual void joinTournament(int locationId, ApiCallbacks callbacks) = 0;
    /// Asks for the user records of these players ("gua"); the callbacks hear the reply, and its failure once the
    /// client's own retries are over.
    virtual void getUsersAvatarsForTournament(const std::vector<std::string>& userIds, ApiCallbacks callbacks) = 0;
};

}  // namespace rez
