#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

class Container;
class FrameClock;
class Random;
class Texture;

/// The reward burst: particles burst out of a point onto a ring around it, rest there a moment, then fly to a
/// destination (a balance or XP widget), where each swells and fades, every fifth one lit by a flash. When the
/// last has faded, everything it drew goes and `onComplete` runs. Made with `std::make_shared`; a started burst
/// keeps itself until it ends, so its maker need not hold it.
class RadialAnimation final : public Owner, public std::enable_shared_from_this<RadialAnimation> {
public:
    struct Settings {
        std::shared_ptr<Texture> particleTexture;
        std::shared_ptr<Texture> collideTexture;  // the flash
        Point startPoint;
        Point destination;
        int amount = 0;
        double spreadTime = 0.5;
        double flyTime = 0.5;
        float radius = 100;
        /// Turns the particles at random and spins them like coins.
        bool needRotation = true;
    };

    /// Stores the settings; draws nothing until `start`. Points are in `parent`'s space.
    RadialAnimation(std::shared_ptr<Container> parent, Settings settings, FrameClock& clock, Random& random,
                    std::function<void()> onComplete = {});

    /// Builds and starts every particle; a second call does nothing. Without particles, or without a container to
    /// draw them in, it completes at once.
    void start();
    /// Stops the burst and removes all it drew, without `onComplete`; safe to call again.
    void clear();

    bool isStarted() const { return _isStarted; }
    /// Where the particles fly, in the parent's space.
    Point destination() const { return _settings.destination; }
    /// The particles' small containers, each holding the particle and, on top, its flash.
    const std::vector<std::shared_ptr<Container>>& particles() const { return _particles; }

    /// Every how many particles one flashes on arrival.
    static constexpr int FLASH_EVERY = 5;

private:
    void startParticle(int index, bool last, double spreadDelay);
    void complete();

    std::shared_ptr<Container> _parent;
    Settings _settings;
    FrameClock& _clock;
    Random& _random;
    std::function<void()> _onComplete;
    bool _isStarted = false;
    std::vector<ClockHandle> _tweens;
    std::vector<std::shared_ptr<Container>> _particles;
};

}  // namespace rez
