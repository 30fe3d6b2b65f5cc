/*
 * Simulates a gravity emitter's particles and draws them as textured, rotated quads. Starting
 * registers a Runner with the frame clock, which calls advanceTime: living particles move or
 * expire, elapsed emission time is turned into births, particles beyond the span go, and COMPLETE
 * is raised once the emission is over and nothing is left. Births are counted in seconds through
 * _birthDebt, so their rate doesn't hang on the length of a frame. The clock and the random source
 * are held by reference and have to outlive the system.
 */
#include "engine/particles/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Animatable.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Container.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Vertex.hpp"

namespace rez {

namespace {

constexpr float SMALLEST_SIZE = 0.1f;
constexpr float SMALLEST_DISTANCE = 0.01f;  // radial forces have no direction at the emitter itself
// How many lifespans back a step still gives birth; a particle's own lifespan rarely strays that far.
constexpr double DEBT_LIFESPANS = 4;

// Premultiplies the channels by alpha and packs them with red in the lowest byte and alpha in the
// highest. Adding 0.5 rounds to nearest: red 1 at alpha 0.5 gives 127.5 + 0.5, stored as 128.
std::uint32_t packColor(const ParticleColor& color, float alpha) {
    const auto byte = [](float value) { return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(color.r * alpha) | (byte(color.g * alpha) << 8) | (byte(color.b * alpha) << 16) | (byte(alpha) << 24);
}

}  // namespace

/// Advances one system on the frame clock while it has something to do, for as long as it and its registrations last.
class ParticleSystem::Runner final : public Animatable {
public:
    // Holds the system weakly, so being on the clock doesn't keep it alive. The link to `_inner`
    // lets dispose end the run even while others still hold the system.
    explicit Runner(ParticleSystem& system) : _system(system.weak_from_this()), _owner(system._inner), _target(&system) {}

    void advanceTime(double seconds) override {
        // The lock keeps the system alive through the step, even if a COMPLETE listener drops the
        // last other reference.
        if (auto held = _system.lock()) static_cast<ParticleSystem&>(*held).advanceTime(seconds);
    }
    bool finished() const override {
        auto held = _system.lock();
        return !held || !_owner.alive() || !static_cast<const ParticleSystem&>(*held).needsClock();
    }
    const void* target() const override { return _target; }

private:
    std::weak_ptr<DisplayObject> _system;
    OwnerLink _owner;
    const void* _target;
};

ParticleSystem::ParticleSystem(const ParticleConfig& config, std::shared_ptr<Texture> texture, FrameClock& clock, Random& random)
    : _config(config), _texture(std::move(texture)), _clock(clock), _random(random) {
    // An effect drawn over controls must not swallow their taps.
    setTouchable(false);
}

void ParticleSystem::setTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    markSceneChanged();
}

// Living particles stay where they are and keep their own start point, but the span is measured
// from the new position, so moving the emitter can remove some.
void ParticleSystem::setEmitterPosition(float x, float y) {
    _emitter = {x, y};
    removeBeyondSpan();
}

void ParticleSystem::setDistanceSpan(std::optional<float> span) {
    _distanceSpan = span;
    removeBeyondSpan();
}

// Infinity stays infinity as steps are subtracted from it, so an endless emission needs no
// separate flag.
void ParticleSystem::start() { run(_config.duration > 0 ? _config.duration : std::numeric_limits<double>::infinity()); }

void ParticleSystem::start(double seconds) { run(seconds); }

void ParticleSystem::run(double emissionSeconds) {
    if (disposed()) return;
    if (weak_from_this().expired()) {
        EngineLog::error("ParticleSystem", "a particle system must be made with std::make_shared to run");
        return;
    }
    // Replaces the time left instead of adding to it, and withdraws a completion still pending
    // from an earlier emission.
    _emissionLeft = std::max(0.0, emissionSeconds);
    _completePending = false;
    // A second registration would advance the system twice a frame.
    if (!_running.active()) _running = _clock.add(std::make_shared<Runner>(*this));
}

void ParticleSystem::stop(bool clearParticles) {
    // emitting() reads _emissionLeft, so it has to be asked before that is zeroed. With
    // `clearParticles`, clear withdraws the flag again and no COMPLETE follows.
    if (emitting()) _completePending = true;
    _emissionLeft = 0;
    _birthDebt = 0;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    if (!_particles.empty()) markSceneChanged();
    _particles.clear();
    _completePending = false;
}

// Fills in a particle at age zero; the caller must already have set a lifespan above zero, since
// the rates of change are divided by it.
void ParticleSystem::spawn(Particle& p) {
    const auto vary = [this](const Ranged& ranged) {
        return ranged.value + ranged.variance * static_cast<float>(_random.signedUnit());
    };
    const auto varyColor = [this](const RangedColor& ranged) {
        const auto channel = [this](float value, float variance) {
            return value + variance * static_cast<float>(_random.signedUnit());
        };
        return ParticleColor{channel(ranged.value.r, ranged.variance.r), channel(ranged.value.g, ranged.variance.g),
                             channel(ranged.value.b, ranged.variance.b), channel(ranged.value.a, ranged.variance.a)};
    };
    const float life = p.lifespan;
    p.age = 0;
    p.x = _emitter.x + _config.sourcePositionVariance.x * static_cast<float>(_random.signedUnit());
    p.y = _emitter.y + _config.sourcePositionVariance.y * static_cast<float>(_random.signedUnit());
    p.startX = _emitter.x;
    p.startY = _emitter.y;
    const float angle = degToRad(vary(_config.angle));
    const float speed = vary(_config.speed);
    p.velocityX = std::cos(angle) * speed;
    p.velocityY = std::sin(angle) * speed;
    p.radialAcceleration = vary(_config.radialAcceleration);
    p.tangentialAcceleration = vary(_config.tangentialAcceleration);
    const float startSize = std::max(SMALLEST_SIZE, vary(_config.startSize));
    const float finishSize = std::max(SMALLEST_SIZE, vary(_config.finishSize));
    p.size = startSize;
    // Change per second: going from 32 to 8 over a life of 2 s is -12. Rotation and colour work
    // the same way.
    p.sizeDelta = (finishSize - startSize) / life;
    p.rotation = degToRad(vary(_config.rotationStart));
    p.rotationDelta = (degToRad(vary(_config.rotationEnd)) - p.rotation) / life;
    p.color = varyColor(_config.startColor);
    const ParticleColor finish = varyColor(_config.finishColor);
    p.colorDelta = {(finish.r - p.color.r) / life, (finish.g - p.color.g) / life, (finish.b - p.color.b) / life,
                    (finish.a - p.color.a) / life};
    p.fadeIn = _config.fadeInTime + _config.fadeInShare * life;
    p.fadeOut = _config.fadeOutTime + _config.fadeOutShare * life;
}

namespace {
// A template because Particle is private to ParticleSystem: the type is deduced here without being
// named.
template <class P>
void move(P& p, const Point& gravity, float dt) {
    const float dx = p.x - p.startX;
    const float dy = p.y - p.startY;
    const float distance = std::max(SMALLEST_DISTANCE, std::sqrt(dx * dx + dy * dy));
    const float radialX = dx / distance;
    const float radialY = dy / distance;
    // The tangential direction is the radial one turned a quarter: right of the start point it
    // points down, so positive values swing clockwise on screen. Velocity changes before position,
    // so this step's acceleration already moves the particle.
    p.velocityX += dt * (gravity.x + radialX * p.radialAcceleration - radialY * p.tangentialAcceleration);
    p.velocityY += dt * (gravity.y + radialY * p.radialAcceleration + radialX * p.tangentialAcceleration);
    p.x += p.velocityX * dt;
    p.y += p.velocityY * dt;
    p.size += p.sizeDelta * dt;
    p.rotation += p.rotationDelta * dt;
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
    p.age += dt;
}
}  // namespace

void ParticleSystem::advanceTime(double seconds) {
    if (disposed() || seconds <= 0) return;
    const auto dt = static_cast<float>(seconds);
    const bool drawnBefore = !_particles.empty();
    for (Particle& p : _particles) {
        // A particle whose life would end within this step isn't moved, only marked for removal,
        // so survivors have an age below their lifespan.
        if (p.age + dt < p.lifespan)
            move(p, _config.gravity, dt);
        else
            p.age = p.lifespan;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifespan; });

    if (emitting()) {
        const float rate = _config.emissionRate();
        // Only the part of this step that lies within the emission gives birth.
        _birthDebt += std::min(seconds, _emissionLeft);
        if (rate > 0) {
            const double interval = 1.0 / rate;
            const auto capacity = static_cast<std::size_t>(std::max(0, _config.maxParticles));
            // A lifespan next to nothing makes more births due in one step than could ever be counted down; only
            // the youngest few lifespans' worth of them can still be alive, so the older debt is let go.
            _birthDebt = std::min(_birthDebt, interval * static_cast<double>(capacity) * DEBT_LIFESPANS);
            // With 100 particles over a lifespan of 1 s the interval is 0.01 s. A first step of
            // 0.025 s gives births aged 0.025, 0.015 and 0.005, and leaves a debt of -0.005, which
            // delays the next birth into the following step.
            while (_birthDebt > 0) {
                const float lifespan =
                    _config.lifespan.value + _config.lifespan.variance * static_cast<float>(_random.signedUnit());
                // A particle born part-way through the step has lived only the rest of it.
                const auto age = static_cast<float>(std::min(seconds, _birthDebt));
                // A birth that finds the list full or its life already over is skipped but still
                // paid for, so no backlog bursts out later. The age is above zero, which makes an
                // accepted lifespan positive too.
                if (_particles.size() < capacity && lifespan > age) {
                    Particle& p = _particles.emplace_back();
                    p.lifespan = lifespan;
                    spawn(p);
                    move(p, _config.gravity, age);
                }
                _birthDebt -= interval;
            }
        } else {
            // Without the reset, time spent at a rate of zero would pile up and burst out once the
            // config allowed births again.
            _birthDebt = 0;
        }
        _emissionLeft -= seconds;
        if (_emissionLeft <= 0) {
            _emissionLeft = 0;
            _birthDebt = 0;
            _completePending = true;
        }
    }
    // Comes after the births, so a newborn beyond the span is gone before it can be drawn.
    dropBeyondSpan();
    // A step changes the picture only when particles were drawn before it or are there after it, and can be seen:
    // a band whose particles are all born beyond its span, or a hidden one, must not have a still screen drawn
    // again every frame.
    if ((drawnBefore || !_particles.empty()) && onStage() && shown()) markSceneChanged();
    // The flag is cleared before the dispatch, which comes last: a listener may call start or
    // dispose without this step overwriting what it set.
    if (_completePending && _particles.empty()) {
        _completePending = false;
        dispatchEvent(ParticleEvents::COMPLETE);
    }
}

bool ParticleSystem::dropBeyondSpan() {
    if (!_distanceSpan) return false;
    const float span = *_distanceSpan;
    const auto before = _particles.size();
    std::erase_if(_particles, [&](const Particle& p) { return distance({p.x, p.y}, _emitter) > span; });
    return _particles.size() != before;
}

void ParticleSystem::removeBeyondSpan() {
    if (dropBeyondSpan()) markSceneChanged();
}

bool ParticleSystem::shown() const {
    for (const DisplayObject* each = this; each != nullptr; each = each->parent()) {
        if (!each->visible() || each->alpha() <= 0) return false;
    }
    return true;
}

Rect ParticleSystem::bounds(const DisplayObject* space) const {
    const Matrix toSpace = transformTo(space);
    if (_particles.empty()) {
        const Point at = toSpace.apply(_emitter);
        return Rect{at.x, at.y, 0, 0};
    }
    float left = std::numeric_limits<float>::max(), top = left, right = std::numeric_limits<float>::lowest(), bottom = right;
    const float aspect = _texture && _texture->width() > 0 ? _texture->height() / _texture->width() : 1.0f;
    for (const Particle& p : _particles) {
        // Half the diagonal covers the quad at any rotation.
        const float reach = 0.5f * p.size * std::sqrt(1.0f + aspect * aspect);
        left = std::min(left, p.x - reach);
        right = std::max(right, p.x + reach);
        top = std::min(top, p.y - reach);
        bottom = std::max(bottom, p.y + reach);
    }
    return toSpace.transformRect(Rect{left, top, right - left, bottom - top});
}

void ParticleSystem::render(Renderer& renderer, const RenderState& state) {
    // The width is a divisor below, so zero has to be ruled out here.
    if (!_texture || _texture->released() || _particles.empty() || _texture->width() <= 0) return;
    const BlendMode blend = _config.blendMode();
    const UvRect uv = _texture->uv();
    const float aspect = _texture->height() / _texture->width();
    const Matrix& m = state.matrix;
    Vertex corners[4];
    for (const Particle& p : _particles) {
        float fade = 1.0f;
        if (p.fadeIn > 0 && p.age < p.fadeIn) fade = p.age / p.fadeIn;
        const float left = p.lifespan - p.age;
        // Where the fades overlap, the weaker wins: with a life of 1 s, fadeIn 0.5 and fadeOut 1,
        // age 0.4 gives 0.8 and 0.6, so 0.6.
        if (p.fadeOut > 0 && left < p.fadeOut) fade = std::min(fade, left / p.fadeOut);
        const float alpha = std::clamp(p.color.a, 0.0f, 1.0f) * fade * state.alpha;
        if (alpha <= 0) continue;
        // Read from the config at each draw, so unlike the fades, which are fixed at birth, a
        // change reaches particles already alive.
        const float grown = _config.spawnTime > 0 ? std::min(1.0f, p.age / _config.spawnTime) : 1.0f;
        const float halfWidth = 0.5f * p.size * grown;
        const float halfHeight = halfWidth * aspect;
        const float cos = std::cos(p.rotation), sin = std::sin(p.rotation);
        const Point local[4] = {
            {-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {-halfWidth, halfHeight}, {halfWidth, halfHeight}};
        const float us[4] = {uv.u0, uv.u1, uv.u0, uv.u1};
        const float vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
        const std::uint32_t color = packColor(p.color, alpha);
        for (int i = 0; i < 4; ++i) {
            const float x = p.x + local[i].x * cos - local[i].y * sin;
            const float y = p.y + local[i].x * sin + local[i].y * cos;
            corners[i] = Vertex{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, us[i], vs[i], color};
        }
        renderer.drawQuad(_texture->gpu(), corners, blend);
    }
}

void ParticleSystem::dispose() {
    if (disposed()) return;
    _particles.clear();
    _emissionLeft = 0;
    _completePending = false;
    // Ends the Runner's link, so it reports itself finished; run refuses a disposed system, so it
    // can't register again.
    _inner.endRegistrations();
    DisplayObject::dispose();
}

}  // namespace rez
