#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/geom/Geometry.hpp"
#include "scenarios/GameRun.hpp"

namespace rez {
class DisplayObject;
}

namespace rez::test {

/// A player who knows nothing of the game: from the first frame on it taps what shows (buttons and cards first,
/// anywhere now and then), drags, presses Back, leaves for the background and comes back, and waits, all drawn from
/// one seed, while the development server's faults go on and off at random. A game that asks to exit is started
/// again on the same device, as its player would. Afterwards it calms everything down and finds its way to the
/// lobby by the ordinary ways, so that the test can hold the wallet against the books.
class RandomPlayer {
public:
    /// The faults it switches, one at a time, then the disruptions that come of its own play: a spell in the
    /// background, and a sheet of an outside service answered with a failure.
    enum class Fault {
        None,
        Status,
        Stall,
        Garbage,
        ExpiredSessions,
        Offline,
        GameServerDrop,
        GameServerRefusal,
        AssetHost,
        Background,
        RefusedByAService
    };

    RandomPlayer(DevServer& server, Device& device, std::uint32_t seed);
    ~RandomPlayer();
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    /// Starts the game and plays `seconds` of virtual time.
    void play(double seconds);
    /// Switches every fault off and brings the network and the foreground back.
    void calmDown();
    /// Goes to the lobby by Back, by the popups' own buttons, by the guest login and by waiting; false when no quiet
    /// lobby comes within `maxSeconds` of virtual time.
    bool reachLobby(double maxSeconds);

    GameRun& game() { return *_game; }
    /// The ERROR lines of every run so far that nothing explains: those that a fault brings are allowed for a
    /// while after it was switched on, and no others.
    const std::vector<std::string>& unexplainedErrors();
    /// The last of what it did, for a failure's message.
    std::string story() const;
    int launches() const { return _launches; }

private:
    void launch();
    /// Ends the run when the game asked to exit, and starts it again.
    void relaunchWhenExited();
    /// Takes the ERROR lines of the run so far into the account.
    void harvestErrors();
    /// Whether a fault switched on lately explains an ERROR line.
    bool explained(const std::string& line) const;
    void act();
    void switchFaults();
    void admin(const std::string& request);
    void wait(double seconds);
    void goToBackground();
    void note(std::string line);

    /// The objects a finger would try first: buttons and whatever hears touches, shown and on screen.
    std::vector<DisplayObject*> liveTargets() const;
    /// Whether an outside service's sheet (a login, a purchase, an advert) is up over the game.
    bool sheetShown() const;
    /// What keeps the lobby from being quiet (another screen, a popup, a sheet ...), or nothing when it is.
    std::string unquiet() const;
    Rect screen() const;
    Point anywhere();
    double uniform(double from, double to);
    int between(int from, int to);
    bool chance(double probability);

    DevServer& _server;
    Device& _device;
    std::uint32_t _seed;
    std::mt19937 _random;
    std::unique_ptr<GameRun> _game;
    int _launches = 0;
    double _played = 0;
    double _nextSwitch = 0;
    Fault _fault = Fault::None;
    bool _faultsOn = true;
    /// When each fault was last switched on, in seconds of play.
    std::map<Fault, double> _switchedOn;
    std::size_t _linesHarvested = 0;
    std::vector<std::string> _unexplained;
    std::deque<std::string> _story;
};

}  // namespace rez::test
