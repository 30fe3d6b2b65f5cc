#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Texture.hpp"
#include "engine/particles/ParticleConfig.hpp"

namespace rez {

class Random;

namespace ParticleEvents {
/// Raised on the system when an emission that had an end is over and its last particle has gone.
inline constexpr Event<NoPayload> COMPLETE{"particles complete"};
}  // namespace ParticleEvents

/// A gravity emitter drawn as quads of one texture, one draw call for the whole system.
///
/// Particles live in the system's own space; the emitter moves within it, apart from the object's
/// position. The system runs on the frame clock while it emits or has particles, on the stage or off it,
/// and stops running when it is disposed. It takes no touches unless made touchable. Make it with `std::make_shared`.
class ParticleSystem : public DisplayObject {
public:
    ParticleSystem(const ParticleConfig& config, std::shared_ptr<Texture> texture, FrameClock& clock, Random& random);

    /// Every setting, to read or change at any time; changes apply to particles born afterwards.
    ParticleConfig& config() { return _config; }
    const ParticleConfig& config() const { return _config; }

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> texture);

    float emitterX() const { return _emitter.x; }
    float emitterY() const { return _emitter.y; }
    void setEmitterPosition(float x, float y);
    void setEmitterX(float x) { setEmitterPosition(x, _emitter.y); }
    void setEmitterY(float y) { setEmitterPosition(_emitter.x, y); }

    /// Particles farther than this from the emitter are removed at once; none means no limit.
    std::optional<float> distanceSpan() const { return _distanceSpan; }
    void setDistanceSpan(std::optional<float> span);

    /// Emits for the preset's duration, or without end when it has none.
    void start();
    /// Emits for `seconds`.
    void start(double seconds);
    /// Ends the emission; the particles alive live on unless `clearParticles`.
    void stop(bool clearParticles = false);
    /// Removes every particle at once.
    void clear();
    bool emitting() const { return _emissionLeft > 0; }
    std::size_t numParticles() const { return _particles.size(); }

    /// Moves every particle on and gives birth to new ones; the frame clock calls it.
    void advanceTime(double seconds);

    Rect bounds(const DisplayObject* space) const override;
    void render(Renderer& renderer, const RenderState& state) override;
    void dispose() override;

private:
    class Runner;
    struct Particle {
        float x, y;
        float startX, startY;  // the emitter when it was born: radial forces act from there
        float velocityX, velocityY;
        float radialAcceleration, tangentialAcceleration;
        ParticleColor color, colorDelta;
        float size, sizeDelta;
        float rotation, rotationDelta;  // radians
        float age, lifespan;
        float fadeIn, fadeOut;
    };

    void run(double emissionSeconds);
    void spawn(Particle& particle);
    /// Drops the particles beyond the span; true when any went.
    bool dropBeyondSpan();
    void removeBeyondSpan();
    /// Whether this system and every parent are visible, so that a change of its particles changes the picture.
    bool shown() const;
    bool needsClock() const { return emitting() || !_particles.empty(); }

    /// Owns the run on the clock, so that it ends when the system is disposed and not when a view's
    /// registrations end as it leaves the tree.
    Owner _inner;
    ParticleConfig _config;
    std::shared_ptr<Texture> _texture;
    FrameClock& _clock;
    Random& _random;
    ClockHandle _running;
    std::vector<Particle> _particles;
    Point _emitter;
    std::optional<float> _distanceSpan;
    double _emissionLeft = 0;  // seconds, infinite for an endless emission
    double _birthDebt = 0;     // seconds of emission not yet turned into particles
    bool _completePending = false;
};

}  // namespace rez
