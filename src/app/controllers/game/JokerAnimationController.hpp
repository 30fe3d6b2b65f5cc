#pragma once

#include <memory>

#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventDispatcher;
class FrameClock;
class IAffordability;
class IFeatureSettings;
class IGameMode;
class InGameStore;

/// Reminds an idle player of a live one-against-one match that a joker can be bought: after the configured idle
/// time, while the player's coins cover the joker, it raises "animate_joker" and the table pulses the joker
/// button; it repeats every idle time until the player acts. Only with the general setting "joker_animation";
/// never in tournaments, practice or tutorial games. Registered as "JokerAnimationController".
class JokerAnimationController : public Wireable {
public:
    static constexpr int DEFAULT_IDLE_SECONDS = 5;
    static constexpr int DEFAULT_PULSE_CYCLES = 2;

    JokerAnimationController();
    ~JokerAnimationController() override;

    void postConstruct() override;
    void preDestroy() override;

    int idleSeconds() const { return _idleSeconds; }
    int pulseCycles() const { return _pulseCycles; }
    /// Between the start of a match with the hint and its end.
    bool watching() const { return _watching; }

private:
    void onMatchStart();
    void onMatchEnd();
    void rearm();
    void onIdle();

    bool _watching = false;
    int _idleSeconds = DEFAULT_IDLE_SECONDS;
    int _pulseCycles = DEFAULT_PULSE_CYCLES;
    ClockHandle _idleTimer;
    /// Owns the registrations that last from a match's start to its end.
    Owner _match;

    Inject<EventDispatcher> _dispatcher;
    Inject<FrameClock> _juggler;
    Inject<IFeatureSettings> _config;
    Inject<IGameMode> _matchContext;
    Inject<IAffordability> _wallet;
    Bound<std::shared_ptr<InGameStore>> _inGameStore;
};

}  // namespace rez
