/*
 * Runs a queue of text banners, shown one at a time, that can shower a followed object with
 * sparks. enqueue() starts a banner if none shows; addTween() plays its fades, drift and sparks,
 * and the end of the drift calls removeTween(), which takes the banner off the queue and starts
 * the next. The queue and the showing flag are static, so subclasses share them, and the banner on
 * show is the one at the front.
 */
#include "app/animations/StreakNotification.hpp"

#include <array>
#include <deque>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

/// The four emitters, bottom to top as they lie under the message.
const std::array<EmitterLook, 4> LOOKS{{
    {"serpentine",
     4,
     Ranged{0.5f, 0.5f},
     Ranged{30, 12},
     Ranged{0, 180},
     {0.25f, 0.25f},
     {60, 15},
     {40, 20},
     {argb(255, 255, 255, 255), argb(119, 119, 119, 255)},
     {argb(170, 170, 170, 255), argb(102, 102, 102, 255)},
     0.1f,
     0.15f},
    {"halo",
     12,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {0.4f, 0.05f},
     {70, 15},
     {60, 30},
     BannerLooks::WHITE,
     BannerLooks::WARM_END,
     0.1f,
     0.15f},
    {"glare",
     8,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {0.4f, 0.05f},
     {70, 15},
     {60, 30},
     BannerLooks::WHITE,
     BannerLooks::WARM_END,
     0.1f,
     0.15f},
    {"star",
     5,
     Ranged{1, 0.5f},
     Ranged{20, 10},
     Ranged{180, 180},
     {0.4f, 0.05f},
     {40, 5},
     {30, 8},
     BannerLooks::WHITE,
     {argb(255, 255, 255, 34), argb(0, 0, 0, 102)},
     0.1f,
     0.15f},
}};

constexpr double EMISSION = 1.25;
constexpr Point EMITTER_AT{0.5f, 0.6f};
constexpr double FADE_IN = 0.1;
// FADE_IN, SHOWN and FADE_OUT add up to 0.1 + 1.75 + 0.15 = 2 s, which is DRIFT_TIME. The end of
// the drift removes the banner, so a longer fade would be cut off.
constexpr double FADE_OUT = 0.15;
constexpr double SHOWN = 1.75;
constexpr double DRIFT_TIME = 2;
constexpr float DRIFT_TO = 30;
constexpr double SPARK_EVERY = 0.1;
// Ten calls of four sparks make 40, sent over about a second. With the flight of 0.75 s the last
// ones land shortly before the banner ends.
constexpr int SPARK_CALLS = 10;
constexpr int SPARKS_PER_CALL = 4;
constexpr double SPARK_FLIGHT = 0.75;
constexpr float PULSE_SCALE = 1.25f;
constexpr double PULSE_TIME = 0.05;

// Owns the banners: create() returns nothing, so this reference keeps a waiting or shown banner
// alive.
std::deque<std::shared_ptr<StreakNotification>>& notifications() {
    static std::deque<std::shared_ptr<StreakNotification>> queue;
    return queue;
}
bool& tweeningFlag() {
    static bool flag = false;
    return flag;
}

/// A short swell of the followed object, unless something else moves it already.
void pulse(FrameClock& clock, DisplayObject& object) {
    // The sparks of one call land together; the first starts the swell and the others find it
    // running.
    if (clock.hasAnimationsOf(&object)) return;
    // The swell snaps back to 1 at its end, so the object's resting scale is taken to be 1.
    clock.tween(object, PULSE_TIME).to(props::SCALE, PULSE_SCALE).onComplete(object, [&object] { object.setScale(1); });
}

}  // namespace

void StreakNotification::create(const BannerContext& context, const std::shared_ptr<DisplayObject>& message,
                                const std::shared_ptr<Container>& parent, const std::shared_ptr<DisplayObject>& objectToFollow) {
    auto banner = std::make_shared<StreakNotification>(context, message, parent, objectToFollow);
    banner->build();
    enqueue(banner);
}

void StreakNotification::enqueue(const std::shared_ptr<StreakNotification>& banner) {
    notifications().push_back(banner);
    // Relies on addTween() raising the flag. An override must call the base method, or the next
    // banner would show at the same time.
    if (!tweeningFlag()) banner->addTween();
}

// Each call takes one banner off the front, so the loop ends; passing false keeps a waiting banner
// from being started between turns.
void StreakNotification::stopAll() {
    while (!notifications().empty()) notifications().front()->removeTween(false);
}

std::size_t StreakNotification::queued() { return notifications().size(); }
bool StreakNotification::tweening() { return tweeningFlag(); }

StreakNotification::StreakNotification(const BannerContext& context, std::shared_ptr<DisplayObject> message,
                                       std::shared_ptr<Container> parent, std::shared_ptr<DisplayObject> objectToFollow)
    : _context(context),
      _message(std::move(message)),
      _parent(std::move(parent)),
      _objectToFollow(objectToFollow),
      _follows(objectToFollow != nullptr) {}

StreakNotification::~StreakNotification() = default;

void StreakNotification::build() {
    _atlas = _context.assets.getTextureAtlas(BannerLooks::ATLAS);
    _holder = std::make_shared<Container>();
    _holder->setTouchable(false);
    if (_message) _holder->addChild(_message);
    // Measured before the emitters join the holder, so the pivot is the centre of the text and not
    // of the cloud around it.
    _messageWidth = _holder->width();
    _messageHeight = _holder->height();
    _holder->setPivot(_messageWidth / 2, _messageHeight / 2);
    // Puts the text's top edge at the top of the screen: a height of 800 and a text 40 high give y
    // = -400 + 20 = -380.
    _holder->setPosition(0, -_context.height / 2 + _messageHeight / 2);
    _holder->setAlpha(0);
    // Without the atlas the banner is text alone, and sendSparks() sends nothing either.
    if (!_atlas) return;
    // Must keep the order of LOOKS, since the same index picks the look and the member that
    // receives its emitter.
    std::array<std::shared_ptr<ParticleSystem>*, 4> slots{&_serpentine, &_halos, &_glares, &_stars};
    std::size_t below = 0;
    for (std::size_t i = 0; i < LOOKS.size(); ++i) {
        auto emitter = makeBannerEmitter(_context, BannerLooks::PRESET, *_atlas, LOOKS[i], _messageWidth, _messageHeight);
        if (!emitter) continue;
        emitter->setPosition(EMITTER_AT.x * _messageWidth, EMITTER_AT.y * _messageHeight);
        emitter->start(EMISSION);
        // Counts just the emitters that were made, so the order has no gaps and the message stays
        // on top.
        _holder->addChildAt(emitter, below++);
        *slots[i] = std::move(emitter);
    }
}

void StreakNotification::addTween() {
    _parent->addChild(_holder);
    FrameClock& clock = _context.clock;
    clock.tween(*this, *_holder, FADE_IN, Easing::EASE_IN)
        .to(props::ALPHA, 1)
        .then(FADE_OUT, Easing::EASE_OUT)
        .to(props::ALPHA, 0)
        .delay(SHOWN);
    // Wherever it started, the text's centre ends 30 design pixels below the top edge: y = -370
    // for a height of 800 and sf 1. The queue holds the banner while it shows, so the callback can
    // use a plain this.
    clock.tween(*this, *_holder, DRIFT_TIME)
        .to(props::Y, -_context.height / 2 + DRIFT_TO * _context.sf)
        .onComplete(*this, [this] { removeTween(); });
    // _follows records that an object was given, while the weak pointer tells whether it still
    // lives. That is checked again on each call, as the object may go while the banner waits or
    // shows.
    if (_follows) _generatedStream = clock.repeatCall(*this, SPARK_EVERY, SPARK_CALLS, [this] { sendSparks(); });
    tweeningFlag() = true;
}

void StreakNotification::sendSparks() {
    auto followed = _objectToFollow.lock();
    // An object without a parent has no place on the screen to aim at. The call is skipped, and a
    // later one can send again if the object is back.
    if (!followed || !followed->parent() || !_atlas) return;
    for (int i = 0; i < SPARKS_PER_CALL; ++i) sendSpark(*followed);
}

void StreakNotification::sendSpark(DisplayObject& followed) {
    Random& random = _context.random;
    auto spark = std::make_shared<Image>(_atlas->texture(random.unit() < 0.5 ? "halo" : "glare"));
    spark->setPivot(spark->width() / 2, spark->height() / 2);
    // Spreads the sparks over the middle 80 % of the text's width: for a width of 200, draws of 0
    // and 1 give x = 80 and x = -80.
    spark->setPosition(static_cast<float>(0.4 * _messageWidth - random.unit() * 0.8 * _messageWidth), _holder->y());
    spark->setScaleX(static_cast<float>(1 + random.unit()));
    spark->setScaleY(static_cast<float>(1 + random.unit()));
    spark->setAlpha(static_cast<float>(0.75 + 0.25 * random.unit()));
    spark->setTouchable(false);
    // At the bottom of the container, so the sparks fly behind the banner.
    _parent->addChildAt(spark, 0);

    // Turns the object's place into the container's space by taking off half the screen, which
    // holds because the container is centred and unscaled. On a screen of 1000 by 800, a point at
    // (900, 40) becomes (400, -360). The target is fixed at launch and does not follow later
    // moves.
    const Point screen = followed.parent()->localToGlobal({followed.x(), followed.y()});
    const auto targetX = static_cast<double>(truncateToInt64(screen.x - _context.width / 2));
    const auto targetY = static_cast<double>(truncateToInt64(screen.y - _context.height / 2));
    // Held weakly, so that a spark in flight does not keep the object alive; if it has gone, the
    // spark lands without a pulse.
    std::weak_ptr<DisplayObject> target = followed.self();
    FrameClock& clock = _context.clock;
    // A spark is its own owner: it lands and pulses the counter even after its banner has gone.
    clock.tween(*spark, SPARK_FLIGHT, Easing::EASE_IN)
        .to(props::WIDTH, followed.width())
        .to(props::HEIGHT, followed.height())
        .to(props::X, targetX)
        .to(props::Y, targetY)
        .onComplete(*spark, [&clock, target, spark = spark.get()] {
            if (auto object = target.lock()) pulse(clock, *object);
            spark->removeFromParent(true);
        });
}

// Takes off the front of the queue but cleans up its own members, so it must be called on the
// front banner. Both callers do so: stopAll() names the front, and the drift belongs to the banner
// on show.
void StreakNotification::removeTween(bool needToStartNext) {
    auto& queue = notifications();
    if (queue.empty()) return;
    // Keeps the banner alive to the end of the method, once the queue has let go of it.
    auto self = queue.front();
    queue.pop_front();
    FrameClock& clock = _context.clock;
    clock.remove(_generatedStream);
    _generatedStream = {};
    // The message stays the caller's, who shows it in later banners; a later banner may have taken it already.
    if (_message && _message->parent() == _holder.get()) _holder->removeChild(_message.get());
    _holder->removeFromParent(true);
    clock.removeByTarget(_holder.get());
    endRegistrations();
    tweeningFlag() = false;
    // Undoes a swell that a pulse may have left half done.
    if (auto followed = _objectToFollow.lock()) followed->setScale(1);
    // Comes last because addTween() raises the flag again and expects its banner at the front.
    if (needToStartNext && !queue.empty()) queue.front()->addTween();
}

}  // namespace rez
