#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace rez {

class LocationData;

/// What a lobby has to show of its locations when it comes back: it keeps copies of the records as the lobby
/// last left them, finds the locations unlocked, locked again or upgraded since, tells whether the animations of
/// those changes are playing, and remembers which carousel place the lobby opens on.
class LobbyLocationChanges {
public:
    using LocationList = std::vector<std::shared_ptr<LocationData>>;

    /// The ids to animate, in the order of the snapshot, then of the current list.
    struct Changes {
        std::vector<int> upgraded;
        std::vector<int> unlocked;

        bool empty() const { return upgraded.empty() && unlocked.empty(); }
    };

    /// Against the snapshot: a location of the same lock state whose fee or prize differs is upgraded, one whose
    /// lock state differs (either way) is unlocked, and only that even when its fee changed too. A location in only
    /// one of the two lists is in neither; with no snapshot nothing changed.
    Changes detect(const LocationList& current) const;
    /// Copies of every record as the lobby shows it now.
    void takeSnapshot(const LocationList& current);
    /// After a login the records are new, and the lobby does not compare with what another login showed.
    void clearSnapshot() { _snapshot.clear(); }
    const LocationList& snapshot() const { return _snapshot; }

    /// The place of the dearest open location that `balance` pays for, a later one of an equal fee winning;
    /// 0 when none qualifies.
    static int startIndex(const LocationList& locations, std::int64_t balance);

    /// The first show of the lobby opens on the start index; later shows keep the place the player left.
    void onFirstShow(const LocationList& locations, std::int64_t balance);
    bool isFirstShow() const { return _firstShow; }

    /// The carousel place to open on the next time the lobby is given its locations.
    int activeIndex() const { return _activeIndex; }
    void setActiveIndex(int index) { _activeIndex = index; }

    /// From the start of an unlock and upgrade sequence until the view says it is done.
    bool isSequenceRunning() const { return _sequenceRunning; }
    void setSequenceRunning(bool running) { _sequenceRunning = running; }

private:
    LocationList _snapshot;
    int _activeIndex = 0;
    bool _firstShow = true;
    bool _sequenceRunning = false;
};

}  // namespace rez
