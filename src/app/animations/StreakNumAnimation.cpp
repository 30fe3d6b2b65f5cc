/*
 * Plays bursts of bubbles around a moving object, one at a time, from a static queue of their own.
 * create() builds a burst and shows it if none is showing; show() starts the emitter, a repeating
 * call that keeps it on the object, and a timer that ends the burst. endHead() cleans up the front
 * burst and can start the next, while remove() empties the queue without starting any.
 */
#include "app/animations/StreakNumAnimation.hpp"

#include <deque>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Container.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

constexpr double EMISSION = 1.5;
constexpr double FOLLOW_EVERY = 0.1;
// Emission stops after 1.5 s, which leaves the last particles half a second before the emitter is
// removed.
constexpr double SHOWN = 2;
constexpr float AREA = 2;

const EmitterLook LOOK{"halo",
                       10,
                       Ranged{0.75f, 0.25f},
                       Ranged{15, 5},
                       std::nullopt,
                       {0, 0},
                       {10, 10},
                       {40, 20},
                       {argb(255, 255, 255, 170), argb(0, 0, 0, 51)},
                       {argb(255, 255, 255, 153), argb(0, 0, 0, 68)},
                       std::nullopt,
                       0.15f};

struct Queue {
    // The front is the burst on show; the references here keep the bursts alive, as create()
    // returns none.
    std::deque<std::shared_ptr<StreakNumAnimation>> animations;
    bool tweening = false;
};
Queue& queue() {
    static Queue state;
    return state;
}

}  // namespace

void StreakNumAnimation::create(const BannerContext& context, const std::shared_ptr<Container>& parent,
                                const std::shared_ptr<DisplayObject>& objectToFollow) {
    auto burst = std::make_shared<StreakNumAnimation>(context, parent, objectToFollow);
    burst->build();
    queue().animations.push_back(burst);
    if (!queue().tweening) burst->show();
}

// Bursts still waiting are dropped without having been shown.
void StreakNumAnimation::remove() {
    while (!queue().animations.empty()) endHead(false);
}

std::size_t StreakNumAnimation::queued() { return queue().animations.size(); }

StreakNumAnimation::StreakNumAnimation(const BannerContext& context, std::shared_ptr<Container> parent,
                                       std::shared_ptr<DisplayObject> objectToFollow)
    : _context(context), _parent(std::move(parent)), _objectToFollow(objectToFollow) {}

void StreakNumAnimation::build() {
    auto atlas = _context.assets.getTextureAtlas("permanent-assets");
    if (atlas) _emitter = makeBannerEmitter(_context, "streak-num-bubbles", *atlas, LOOK, 0, 0);
    // The burst stays in the queue without an emitter, and show() allows for that.
    if (!_emitter) return;
    // Truncated to whole pixels: sf 1.3 gives 2.6 and so 2, while an sf below 0.5 gives 0 and the
    // particles start from a single point.
    const auto area = static_cast<float>(truncateToInt64(AREA * _context.sf));
    _emitter->config().sourcePositionVariance = {area, area};
    // The object may move while the burst waits; follow() catches up once it shows.
    if (auto followed = _objectToFollow.lock()) _emitter->setPosition(followed->x(), followed->y());
}

void StreakNumAnimation::show() {
    queue().tweening = true;
    FrameClock& clock = _context.clock;
    // Set before the emitter is checked, so that a burst without one still ends after 2 s and lets
    // the next start. The callback needs no burst of its own, because the one on show is the head.
    _end = clock.delayCall(*this, SHOWN, [] { endHead(true); });
    if (!_emitter) return;
    _parent->addChild(_emitter);
    // The burst takes the object's place and the object moves on top of it.
    if (auto followed = _objectToFollow.lock(); followed && followed->parent() == _parent.get())
        _parent->swapChildren(_emitter.get(), followed.get());
    _emitter->start(EMISSION);
    // Started only when there is an emitter, which is why follow() uses it unchecked. It runs
    // until endHead() removes it.
    _follow = clock.repeatCall(*this, FOLLOW_EVERY, 0, [this] { follow(); });
}

void StreakNumAnimation::follow() {
    auto followed = _objectToFollow.lock();
    // An exact comparison works here, since the emitter's position was copied from the object's.
    // If the object has gone, the burst stays where it was last.
    if (!followed || (followed->x() == _emitter->x() && followed->y() == _emitter->y())) return;
    _emitter->setPosition(followed->x(), followed->y());
}

void StreakNumAnimation::endHead(bool startNext) {
    Queue& state = queue();
    if (state.animations.empty()) return;
    // This copy keeps the burst alive while it is taken apart, after the queue has dropped its
    // reference.
    auto head = state.animations.front();
    state.animations.pop_front();
    head->_context.clock.remove(head->_follow);
    head->_context.clock.remove(head->_end);
    if (head->_emitter) head->_emitter->removeFromParent(true);
    head->endRegistrations();
    // Lowered before the next burst starts, since show() raises it again. With an empty queue it
    // stays down, and the next create() shows its burst at once.
    state.tweening = false;
    if (startNext && !state.animations.empty()) state.animations.front()->show();
}

}  // namespace rez
