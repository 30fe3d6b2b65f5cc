/*
 * Plays a one-shot burst of particles as chains of clock tweens, one chain per particle. start()
 * draws every delay first, to learn which particle will end last, and startParticle() then builds
 * each small container and its chain. The last chain carries the completion callback and a
 * reference to the burst; complete() clears the drawing before it reports to the caller.
 */
#include "app/animations/RadialAnimation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/views/common/CentredPicture.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"

namespace rez {

namespace {

constexpr double FLIP_TIME = 0.2;
// With 0.2 s a run, 100 runs spin for about 20 s, well beyond a burst with the default times;
// clear() is what ends the spin.
constexpr int FLIP_RUNS = 100;
constexpr float FLIP_SCALE = 0.1f;
constexpr float FLASH_ALPHA = 0.6f;
constexpr double FADE_TIME = 0.5;
constexpr float FADE_SCALE = 2;

}  // namespace

RadialAnimation::RadialAnimation(std::shared_ptr<Container> parent, Settings settings, FrameClock& clock, Random& random,
                                 std::function<void()> onComplete)
    : _parent(std::move(parent)),
      _settings(std::move(settings)),
      _clock(clock),
      _random(random),
      _onComplete(std::move(onComplete)) {}

// Nothing sets _isStarted back, so a burst plays once, even after clear().
void RadialAnimation::start() {
    if (_isStarted) return;
    _isStarted = true;
    // Also keeps a negative amount from becoming a huge vector size below.
    if (_settings.amount <= 0 || !_parent) {
        complete();
        return;
    }
    // Each particle waits on the ring as long as it waited to leave, so the one that leaves last ends last.
    std::vector<double> spreadDelays(static_cast<std::size_t>(_settings.amount));
    std::size_t last = 0;
    for (std::size_t i = 0; i < spreadDelays.size(); ++i) {
        spreadDelays[i] = _random.unit() * _settings.spreadTime * 0.6;
        // The strict comparison keeps the first of equal delays, so exactly one particle reports
        // the end.
        if (spreadDelays[i] > spreadDelays[last]) last = i;
    }
    for (std::size_t i = 0; i < spreadDelays.size(); ++i) startParticle(static_cast<int>(i), i == last, spreadDelays[i]);
}

// The whole chain takes 2 * spreadDelay + spreadTime + flyTime + FADE_TIME, so the largest delay
// decides which ends last. With the default times and a delay of 0.15 s that is 0.3 + 0.5 + 0.5 +
// 0.5 = 1.8 s.
void RadialAnimation::startParticle(int index, bool last, double spreadDelay) {
    auto particle = centredPicture(_settings.particleTexture);
    if (_settings.needRotation) particle->setRotation(static_cast<float>(_random.unit() * 2 * std::numbers::pi));
    particle->setVisible(false);
    auto flash = centredPicture(_settings.collideTexture);
    flash->setVisible(false);
    flash->setAlpha(FLASH_ALPHA);
    auto holder = std::make_shared<Container>();
    holder->setTouchable(false);
    // The particle must stay child 0: clear() finds it there to remove its spin.
    holder->addChild(particle);
    holder->addChild(flash);
    holder->setPosition(_settings.startPoint.x, _settings.startPoint.y);
    _parent->addChild(holder);
    _particles.push_back(holder);

    if (_settings.needRotation) {
        _tweens.push_back(_clock.tween(*this, *particle, FLIP_TIME)
                              .to(props::SCALE_X, FLIP_SCALE)
                              .repeat(FLIP_RUNS)
                              .reverse()
                              .delay(_random.unit() * FLIP_TIME));
    }
    // A shorter flight starts later by the same amount, so the speed varies while the landing time
    // does not.
    const double shortening = _random.unit() * _settings.flyTime * 0.2;
    // A draw of 0.2 gives half the radius; from 0.7 up the particle goes out to the full radius.
    const double ring = std::min(1.0, _random.unit() + 0.3) * _settings.radius;
    const double angle = _random.unit() * 2 * std::numbers::pi;
    const float width = particle->width();
    const float height = particle->height();
    const double landX = _settings.destination.x + _random.unit() * 0.5 * width;
    const double landY = _settings.destination.y + _random.unit() * 0.5 * height;

    Image* shown = particle.get();
    // Indexes 0, 5, 10 and so on flash, so 12 particles give three flashes. The raw pointers last
    // as long as the holder, which _particles keeps until clear() has removed the tweens.
    Image* lit = index % FLASH_EVERY == 0 ? flash.get() : nullptr;
    auto fade = _clock.tween(*this, *holder, _settings.spreadTime, Easing::EASE_OUT)
                    .to(props::X, _settings.startPoint.x + std::cos(angle) * ring)
                    .to(props::Y, _settings.startPoint.y + std::sin(angle) * ring)
                    .delay(spreadDelay)
                    .onStart(*this, [shown] { shown->setVisible(true); })
                    .then(_settings.flyTime - shortening, Easing::EASE_OUT)
                    .to(props::X, landX)
                    .to(props::Y, landY)
                    .delay(shortening + spreadDelay)
                    .onComplete(*this, [shown] { shown->setVisible(false); })
                    .then(FADE_TIME, Easing::EASE_OUT)
                    .to(props::ALPHA, 0)
                    .to(props::SCALE, FADE_SCALE)
                    .onStart(*this, [lit] {
                        // The particle was hidden on landing, so the swell and fade are seen on
                        // the flash alone. Particles without one still run this step, which keeps
                        // their total time comparable.
                        if (lit) lit->setVisible(true);
                    });
    if (last) {
        // The last fade holds the burst, so that nobody needs to keep it for it to end.
        _tweens.push_back(std::move(fade).onComplete(*this, [self = shared_from_this()] { self->complete(); }));
    } else {
        _tweens.push_back(std::move(fade));
    }
}

void RadialAnimation::complete() {
    // clear() drops the tween that holds the burst, yet _onComplete is still needed after it.
    // Locking the weak pointer gives null, where shared_from_this() would throw, if no shared
    // pointer owns the burst.
    auto keep = weak_from_this().lock();  // the last fade may hold the last reference
    clear();
    if (_onComplete) _onComplete();
}

void RadialAnimation::clear() {
    // Removing a tween takes what is chained after it too; the particles' own tweens go with their targets
    // (flights and flashes already running included), so nothing of the burst moves or reports afterwards.
    for (const auto& tween : _tweens) _clock.remove(tween);
    // Emptying both lists makes a repeated call do nothing.
    _tweens.clear();
    for (const auto& holder : _particles) {
        _clock.removeByTarget(holder.get());
        if (holder->numChildren() > 0) _clock.removeByTarget(holder->childAt(0));
        if (holder->parent()) holder->removeFromParent(true);
    }
    _particles.clear();
}

}  // namespace rez
