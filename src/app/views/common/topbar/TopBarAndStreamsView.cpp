/*
 * Slides the top bar in and out and launches particle bursts at its widgets. showTopBar and
 * hideTopBar set the flag and hand a destination to moveTo, which reports through moveEnded. Both
 * public stream calls work out a target and pass it to stream, which fills in the settings and
 * starts the burst; the coin one also brings in a hidden bar and sends it away when the burst
 * ends.
 */
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"

#include "app/animations/RadialAnimation.hpp"
#include "app/views/common/topbar/BalanceWidget.hpp"
#include "app/views/common/topbar/TopBar.hpp"
#include "app/views/common/topbar/XpWidget.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

std::shared_ptr<DisplayObject> make(const ViewParams&) { return std::make_shared<TopBarAndStreamsView>(); }

// The bursts, in seconds and design pixels.
constexpr double SPREAD_SECONDS = 0.5;
constexpr double FLY_SECONDS = 0.5;
constexpr double SPREAD_RADIUS = 100;
// XP sparks aim this far right of and below the XP widget's middle.
constexpr double XP_AIM_OFFSET = 20;

}  // namespace

const ViewClass TopBarAndStreamsView::CLASS{"app.views.common.topbar::TopBarAndStreamsView", nullptr, true, &make};

TopBarAndStreamsView::TopBarAndStreamsView() : TopBarAndStreamsView(CLASS.name()) {}

TopBarAndStreamsView::TopBarAndStreamsView(std::string_view viewToken)
    : _topBar(std::make_shared<TopBar>(std::string(viewToken))), _random(this) {}

TopBarAndStreamsView::~TopBarAndStreamsView() = default;

void TopBarAndStreamsView::postConstruct() {
    AbstractScreenView::postConstruct();
    _atlas = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    addChild(_topBar);
    // hiddenY() is the plank's height negated, and that height is 0 until the bar has built
    // itself, so it is read after the bar has been added.
    _topBar->setY(hiddenY());
}

std::shared_ptr<BalanceWidget> TopBarAndStreamsView::balanceWidget() const {
    return _topBar ? _topBar->balanceWidget() : nullptr;
}

float TopBarAndStreamsView::hiddenY() const { return -_topBar->barHeight(); }

void TopBarAndStreamsView::showTopBar(bool withAnimation) {
    _isShowing = true;
    moveTo(SHOWN_Y, withAnimation);
}

void TopBarAndStreamsView::hideTopBar(bool withAnimation) {
    _isShowing = false;
    moveTo(hiddenY(), withAnimation);
}

// Takes one of three ways: an immediate jump, which reports at once; a request for the place a
// running slide already heads to, which lets that slide run on; or a new slide, which replaces a
// running one and reports on arrival.
void TopBarAndStreamsView::moveTo(float destination, bool withAnimation) {
    const bool sliding = _topBarAnimation.active() && _juggler->contains(_topBarAnimation);
    if (!withAnimation) {
        if (sliding) _juggler->remove(_topBarAnimation);
        _topBarAnimation = {};
        _topBar->setY(destination);
        moveEnded();
        return;
    }
    // The stored destination counts just while a slide runs, since the immediate jump leaves it as
    // it was.
    if (sliding && _destPosYValue == destination) {
        // The slide under way reports again when it arrives.
        moveEnded();
        return;
    }
    _destPosYValue = destination;
    if (sliding) _juggler->remove(_topBarAnimation);
    _topBarAnimation =
        _juggler->tween(*_topBar, SLIDE_SECONDS, Easing::EASE_IN).to(props::Y, destination).onComplete(*this, [this] {
            // Cleared before the event goes out, so that a listener starting another move finds no
            // finished slide here and its new handle is not wiped afterwards.
            _topBarAnimation = {};
            moveEnded();
        });
}

void TopBarAndStreamsView::moveEnded() { _topBar->dispatchEvent(AnimationEvent::TOPBAR_ANIMATION_COMPLETED, true); }

std::shared_ptr<RadialAnimation> TopBarAndStreamsView::showCoinsStreamFrom(Point pointFrom, RewardStream stream) {
    // Read before showTopBar() sets the flag; read later it would be false and the bar would stay
    // in.
    const bool hideAfter = !_isShowing;
    if (hideAfter) showTopBar(true);
    const std::shared_ptr<BalanceWidget> balance = _topBar->balanceWidget();
    const Point to = balance ? Point{balance->x() + _topBar->x(), balance->y() + _topBar->y()} : Point{};
    return this->stream(pointFrom, to, "coin_single", true, stream, [this, hideAfter] {
        if (hideAfter) hideTopBar(true);
    });
}

std::shared_ptr<RadialAnimation> TopBarAndStreamsView::showXpStreamFrom(Point pointFrom, RewardStream stream) {
    const std::shared_ptr<XpWidget> xp = _topBar->xpWidget();
    const double offset = XP_AIM_OFFSET * *_sf;
    // The widget stands on its middle, so its place is its centre.
    const Point to =
        xp ? Point{static_cast<float>(xp->x() + _topBar->x() + offset), static_cast<float>(xp->y() + _topBar->y() + offset)}
           : Point{};
    return this->stream(pointFrom, to, "xp-particle", false, stream, {});
}

std::shared_ptr<RadialAnimation> TopBarAndStreamsView::stream(Point from, Point to, const char* particle, bool spin,
                                                              const RewardStream& stream, std::function<void()> afterCallback) {
    RadialAnimation::Settings settings;
    if (_atlas) {
        settings.particleTexture = _atlas->texture(particle);
        settings.collideTexture = _atlas->texture("glare");
    }
    settings.startPoint = from;
    settings.destination = to;
    // Just -1 is replaced; another count, 0 included, goes through as given.
    settings.amount = stream.particleNum == -1 ? DEFAULT_PARTICLES : stream.particleNum;
    // The multiplier stretches the spread alone: 2 gives 1 s of spreading and still 0.5 s of
    // flight.
    settings.spreadTime = SPREAD_SECONDS * stream.timeMultiplier;
    settings.flyTime = FLY_SECONDS;
    settings.radius = static_cast<float>(SPREAD_RADIUS * *_sf);
    settings.needRotation = spin;

    std::shared_ptr<Container> holder;
    if (stream.showOnParent && parent() != nullptr) {
        holder = std::dynamic_pointer_cast<Container>(parent()->self());
    } else {
        holder = std::static_pointer_cast<Container>(self());
    }
    std::optional<OwnerLink> callbackOwner;
    // The link is taken now and asked when the burst ends, so the closure does not keep the raw
    // owner pointer.
    if (stream.owner != nullptr) callbackOwner.emplace(*stream.owner);
    auto ended = [callbackOwner, callback = stream.callback, after = std::move(afterCallback)] {
        // Without an owner the callback runs unconditionally. If its owner has gone it is skipped,
        // but the follow-up still runs, so a bar brought in for the coins is hidden again.
        if (callback && (!callbackOwner || callbackOwner->alive())) callback();
        if (after) after();
    };
    auto burst = std::make_shared<RadialAnimation>(std::move(holder), std::move(settings), *_juggler, *_random, std::move(ended));
    burst->start();
    return burst;
}

}  // namespace rez
