/*
 * Sends pictures one by one from random start points to random end points and announces on their
 * container when the last has landed. One static list keeps each stream alive; a repeating clock
 * call runs addParticle, and the end of a flight runs landed. The last landing, or giveUp when
 * texture, container or points are missing, takes the stream off the list before raising the
 * completion.
 */
#include "app/animations/StreamAnimation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

std::vector<std::shared_ptr<StreamAnimation>>& instances() {
    static std::vector<std::shared_ptr<StreamAnimation>> list;
    return list;
}

std::shared_ptr<ILogger> log() { return Logging::getLogger<StreamAnimation>(); }

std::string describe(const StreamAnimation::Points& points) {
    if (!points) return "null";
    std::string text = "[";
    for (const Point& point : *points) text += fmt::format("{}({}, {})", text.size() > 1 ? ", " : "", point.x, point.y);
    return text + "]";
}

/// The whole number nearest to r x (n - 1): the ends of the list are picked half as often as the points between.
const Point& pick(const std::vector<Point>& points, Random& random) {
    // The list must not be empty, or size() - 1 would wrap round to a huge number. With three
    // points last is 2: a draw of 0.2 gives 0.4 and index 0, 0.3 gives 0.6 and index 1.
    const auto last = static_cast<double>(points.size() - 1);
    return points[static_cast<std::size_t>(std::lround(random.unit() * last))];
}

bool empty(const StreamAnimation::Points& points) { return !points || points->empty(); }

}  // namespace

void StreamAnimation::create(FrameClock& clock, Random& random, std::shared_ptr<Texture> texture,
                             const std::shared_ptr<Container>& parent, Points pointsFrom, Points pointsTo, double time, int qty,
                             double frequency, std::function<void()> onComplete) {
    if (empty(pointsFrom) || empty(pointsTo) || qty == 0) {
        if (parent) parent->dispatchEvent(AnimationEvent::STREAM_ANIMATION_COMPLETED);
        return;
    }
    // A qty of 2 becomes 5, while 12 stays 12.
    auto stream = std::make_shared<StreamAnimation>(clock, random, std::move(texture), parent, std::move(pointsFrom),
                                                    std::move(pointsTo), time, std::max(qty, PARTICLE_MIN_QTY));
    instances().push_back(stream);
    stream->start(frequency);
    if (onComplete && parent) {
        // The listener holds an Owner of its own, so ending its registrations at the first
        // completion touches no other listener on the container.
        auto once = std::make_shared<Owner>();
        parent->listen(*once, AnimationEvent::STREAM_ANIMATION_COMPLETED, [once, onComplete = std::move(onComplete)] {
            once->endRegistrations();
            onComplete();
        });
    }
}

void StreamAnimation::remove() {
    // The local list keeps the streams alive until each has been stopped. The clear() below is
    // needed because a moved-from vector is not promised to be empty.
    auto stopping = std::move(instances());
    instances().clear();
    for (auto it = stopping.rbegin(); it != stopping.rend(); ++it) (*it)->stop();
}

void StreamAnimation::removeIn(const Container& parent) {
    auto& list = instances();
    // These references keep the streams alive once the erase below drops the list's own. A stream
    // whose container is already destroyed locks to null, so it matches no parent and stays
    // listed.
    std::vector<std::shared_ptr<StreamAnimation>> stopping;
    for (const auto& stream : list) {
        if (stream->_parent.lock().get() == &parent) stopping.push_back(stream);
    }
    std::erase_if(list, [&parent](const auto& stream) { return stream->_parent.lock().get() == &parent; });
    for (auto it = stopping.rbegin(); it != stopping.rend(); ++it) (*it)->stop();
}

std::size_t StreamAnimation::running() { return instances().size(); }

StreamAnimation::StreamAnimation(FrameClock& clock, Random& random, std::shared_ptr<Texture> texture,
                                 const std::shared_ptr<Container>& parent, Points pointsFrom, Points pointsTo, double time,
                                 int count)
    : _clock(clock),
      _random(random),
      _texture(std::move(texture)),
      _parent(parent),
      _pointsFrom(std::move(pointsFrom)),
      _pointsTo(std::move(pointsTo)),
      _time(time),
      _remaining(count) {}

void StreamAnimation::start(double frequency) {
    // The same count sets how many particles are sent and, in landed, how many must come down.
    _streamUpdater = _clock.repeatCall(*this, frequency, _remaining, [this] { addParticle(); });
}

// Null both for a destroyed container and for one that is disposed but still held somewhere.
std::shared_ptr<Container> StreamAnimation::liveParent() const {
    auto parent = _parent.lock();
    return parent && !parent->disposed() ? parent : nullptr;
}

void StreamAnimation::addParticle() {
    // giveUp takes the stream off the list, which may drop the last other reference; this one
    // keeps the members valid until the method returns.
    auto keep = shared_from_this();
    auto parent = liveParent();
    if (!_texture || !parent) {
        std::string particles = "[";
        for (const auto& particle : _particles)
            particles += fmt::format("{}{}", particles.size() > 1 ? ", " : "", fmt::ptr(particle.get()));
        log()->error("_pointsFrom: {},\t_pointsTo: {},\t_texture: {},\t_parent: {},\t_particles: {},\t_instances: {}",
                     describe(_pointsFrom), describe(_pointsTo), _texture ? "set" : "null", parent ? "set" : "null",
                     particles + "]", instances().size());
        giveUp();
        return;
    }
    // create checked the points too, but the caller shares the vectors and may have emptied them
    // since.
    if (empty(_pointsFrom) || empty(_pointsTo)) {
        log()->error("_pointsFrom.length: {},  pointsTo.length: {}", _pointsFrom ? _pointsFrom->size() : 0,
                     _pointsTo ? _pointsTo->size() : 0);
        giveUp();
        return;
    }
    const Point from = pick(*_pointsFrom, _random);
    const Point to = pick(*_pointsTo, _random);
    auto particle = std::make_shared<Image>(_texture);
    particle->setPivot(particle->width() / 2, particle->height() / 2);
    particle->setPosition(from.x, from.y);
    particle->setTouchable(false);
    parent->addChild(particle);
    _particles.push_back(particle);
    // A steady drift sideways under a fall that speeds up bends the path.
    // The flight holds the stream, so that particles of a stream that gave up still land and go.
    _clock.tween(*this, *particle, _time).to(props::X, to.x).onComplete(*this, [self = shared_from_this(), particle] {
        self->landed(particle);
    });
    // Only the sideways tween reports the landing, so a particle is counted once.
    _clock.tween(*this, *particle, _time, Easing::EASE_IN).to(props::Y, to.y);
}

void StreamAnimation::landed(const std::shared_ptr<Image>& particle) {
    auto keep = shared_from_this();
    particle->removeFromParent(true);
    std::erase(_particles, particle);
    // With a count of 5, the fourth landing leaves 1 and returns; the fifth reaches 0 and ends the
    // stream. After giveUp, particles still in flight are removed above but raise no second
    // completion.
    if (--_remaining > 0 || _ended) return;
    _ended = true;
    _clock.remove(_streamUpdater);
    _streamUpdater = {};
    // Off the list before the event, so a listener that calls running() or remove() no longer
    // meets this stream.
    forget();
    if (auto parent = _parent.lock()) parent->dispatchEvent(AnimationEvent::STREAM_ANIMATION_COMPLETED);
}

void StreamAnimation::giveUp() {
    _ended = true;
    _clock.remove(_streamUpdater);
    _streamUpdater = {};
    forget();
    if (auto parent = liveParent()) parent->dispatchEvent(AnimationEvent::STREAM_ANIMATION_COMPLETED);
}

void StreamAnimation::stop() {
    _clock.remove(_streamUpdater);
    _streamUpdater = {};
    for (auto it = _particles.rbegin(); it != _particles.rend(); ++it) {
        // Tweens go before the picture is disposed, so that no landing changes _particles while
        // this loop walks it.
        _clock.removeByTarget(it->get());
        (*it)->removeFromParent(true);
    }
    _particles.clear();
}

void StreamAnimation::forget() {
    auto& list = instances();
    std::erase_if(list, [this](const auto& stream) { return stream.get() == this; });
}

}  // namespace rez
