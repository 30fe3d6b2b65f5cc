#pragma once

namespace rez {

/// Joining a tournament ("TournamentController"), as the road to the table and the result of a tournament start it.
class ITournamentJoin {
public:
    virtual ~ITournamentJoin() = default;

    /// Starts a new tournament at the location: seven empty rooms, the first round, and the back end's join.
    virtual void joinTournament(int pLocationId) = 0;
};

}  // namespace rez
