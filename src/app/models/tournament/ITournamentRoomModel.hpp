#pragma once

#include <memory>
#include <string>

namespace rez {

class ETournamentRoomStatus;
class ETournamentRound;
class EventDispatcher;
class UserAvatar;

/// One room of the tournament bracket as the map reads it: the players of its two seats, its title and status,
/// and how each seat is doing. Its changes are raised on its own dispatcher.
class ITournamentRoomModel {
public:
    virtual ~ITournamentRoomModel() = default;

    /// The room's own dispatcher: "on_room_updated", "on_room_header_updated", "on_room_player_status_updated".
    virtual EventDispatcher& dispatcher() = 0;
    /// The profile of the player in seat 0, or none while the seat is free or its profile is on its way.
    virtual const std::shared_ptr<UserAvatar>& uid0Avatar() const = 0;
    virtual const std::shared_ptr<UserAvatar>& uid1Avatar() const = 0;
    virtual const std::string& title() const = 0;
    virtual int uid0GoldenCards() const = 0;
    virtual int uid1GoldenCards() const = 0;
    virtual const ETournamentRoomStatus& status() const = 0;
    /// The round the room plays, from its bracket position.
    virtual const ETournamentRound* roundType() const = 0;
    /// Seconds left of the arrival of the player in seat 0; 0 once it is over or when none ran.
    virtual double uid0AnimationSeconsLeft() const = 0;
    virtual double uid1AnimationSeconsLeft() const = 0;
    virtual bool isUid0Winner() const = 0;
    virtual bool isUid1Winner() const = 0;
    virtual bool isUid0Stuck() const = 0;
    virtual bool isUid1Stuck() const = 0;
};

}  // namespace rez
