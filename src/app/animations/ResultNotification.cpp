/*
 * Shows a match result as a text in a holder, with optional particle emitters beneath it. create()
 * builds the banner, and build() ends by calling the virtual addTween(), through which the
 * tutorial variant replaces the movement with a still picture. A static pointer keeps the latest
 * regular banner alive and reachable until remove() is called on it or another takes its place.
 */
#include "app/animations/ResultNotification.hpp"

#include <array>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

/// Halos, glares and stars, bottom to top under the message; their fades are the preset's.
const std::array<EmitterLook, 3> LOOKS{{
    {"halo",
     12,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {0.4f, 0.05f},
     {90, 15},
     {80, 30},
     BannerLooks::WHITE,
     BannerLooks::WARM_END,
     {},
     {}},
    {"glare",
     8,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {0.4f, 0.05f},
     {90, 15},
     {80, 30},
     BannerLooks::WHITE,
     BannerLooks::WARM_END,
     {},
     {}},
    {"star",
     7,
     Ranged{1, 0.5f},
     Ranged{20, 10},
     Ranged{180, 180},
     {0.4f, 0.05f},
     {40, 5},
     {30, 8},
     BannerLooks::WHITE,
     {argb(255, 255, 255, 34), argb(0, 0, 0, 102)},
     {},
     {}},
}};

// Not multiplied by _timeMultiplier, unlike the tween times.
constexpr double EMISSION = 9;
constexpr double FADE_IN = 0.25;
constexpr float GLIDE = 25;
constexpr double GLIDE_TIME = 2;
constexpr double RISE_TIME = 0.5;
constexpr float END_HEIGHT_SHARE = 0.3f;
constexpr float END_SCALE = 0.9f;

// This is a strong reference, so the banner lives on even if the caller drops what create()
// returned.
std::shared_ptr<ResultNotification>& current() {
    static std::shared_ptr<ResultNotification> banner;
    return banner;
}

}  // namespace

std::shared_ptr<ResultNotification> ResultNotification::create(const BannerContext& context,
                                                               const std::shared_ptr<DisplayObject>& message,
                                                               const std::shared_ptr<Container>& parent, bool withParticles,
                                                               double timeMultiplier) {
    auto banner = std::make_shared<ResultNotification>(context, message, parent, withParticles, timeMultiplier);
    // Built after construction, not in the constructor, where the call to addTween() could not
    // reach an override.
    banner->build();
    current() = banner;
    return banner;
}

const std::shared_ptr<ResultNotification>& ResultNotification::notification() { return current(); }

ResultNotification::ResultNotification(const BannerContext& context, std::shared_ptr<DisplayObject> message,
                                       std::shared_ptr<Container> parent, bool withParticles, double timeMultiplier)
    : _context(context),
      _parent(std::move(parent)),
      _message(std::move(message)),
      _withParticles(withParticles),
      _timeMultiplier(timeMultiplier) {}

ResultNotification::~ResultNotification() = default;

// Leaves the holder at alpha 0, so each addTween() has to make it visible. Without a message the
// emitters are laid out for a size of 0 by 0.
void ResultNotification::build() {
    _holder = std::make_shared<Container>();
    _holder->setTouchable(false);
    _holder->setAlpha(0);
    if (_message) _holder->addChild(_message);
    const float width = _message ? _message->width() : 0;
    const float height = _message ? _message->height() : 0;
    auto atlas = _context.assets.getTextureAtlas(BannerLooks::ATLAS);
    if (_withParticles && atlas) {
        for (const EmitterLook& look : LOOKS) {
            auto emitter = makeBannerEmitter(_context, BannerLooks::PRESET, *atlas, look, width, height);
            if (!emitter) continue;
            emitter->start(EMISSION);
            // The index counts the emitters made so far, which puts each one above the last and
            // below the message. One that could not be made leaves no gap in the order.
            _holder->addChildAt(emitter, _emitters.size());
            _emitters.push_back(std::move(emitter));
        }
    }
    addTween();
}

// The fade and the glide start together; the rise is chained after the glide. With a multiplier of
// 0.5 the fade takes 0.125 s, the glide 1 s and the rise 0.25 s. The parent must not be null.
void ResultNotification::addTween() {
    _parent->addChildAt(_holder, 0);
    const double m = _timeMultiplier;
    FrameClock& clock = _context.clock;
    // These tweens are registered on the holder, not on the banner, so they do not depend on the
    // banner staying the current one.
    clock.tween(*_holder, FADE_IN * m, Easing::EASE_OUT).to(props::ALPHA, 1);
    clock.tween(*_holder, GLIDE_TIME * m)
        .to(props::Y, static_cast<double>(truncateToInt64(_holder->y() - GLIDE * _context.sf)))
        .then(RISE_TIME * m, Easing::EASE_OUT)
        .to(props::Y, -END_HEIGHT_SHARE * _context.height)
        .to(props::SCALE, END_SCALE);
}

// Removing by target stops the fade along with the movement. The values set here must match the
// end of the chain in addTween(), or a skipped banner would rest elsewhere than one that played
// out. Needs a built holder.
void ResultNotification::removeTween() {
    _context.clock.removeByTarget(_holder.get());
    _holder->setY(-END_HEIGHT_SHARE * _context.height);
    _holder->setScale(END_SCALE);
}

void ResultNotification::remove() {
    // Clearing current() may drop the last other reference, so the banner holds itself until this
    // method returns.
    auto keep = shared_from_this();
    _holder->removeFromParent();
    // A texture drawn for the message is freed; a region of a shared atlas owns nothing and is only let go.
    if (auto* image = dynamic_cast<Image*>(_message.get()); image && image->texture()) image->texture()->release();
    for (const auto& emitter : _emitters) emitter->stop(true);
    _holder->dispose();
    _emitters.clear();
    endRegistrations();
    // A banner that was already replaced must not clear the newer one.
    if (current().get() == this) current() = nullptr;
}

// Does not become the current banner, so notification() never returns it and the caller reaches it
// through the returned pointer. The multiplier of 1.0 has no effect, as this variant runs no
// tweens.
std::shared_ptr<TutorialResultNotification> TutorialResultNotification::create(const BannerContext& context,
                                                                               const std::shared_ptr<DisplayObject>& message,
                                                                               const std::shared_ptr<Container>& parent,
                                                                               bool withParticles) {
    auto banner = std::make_shared<TutorialResultNotification>(context, message, parent, withParticles, 1.0);
    banner->build();
    return banner;
}

void TutorialResultNotification::addTween() {
    // build() left the holder transparent and no fade follows here.
    _holder->setAlpha(1);
    _parent->addChildAt(_holder, 0);
}

}  // namespace rez
