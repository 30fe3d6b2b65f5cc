/*
 * Turns the streak number into the height of a clip rectangle, and moves two particle bands along
 * that clip's upper edge. Numbers arrive by event or by a direct call and pass through
 * setStreakNum, which stores them, writes the text and has fillGauge work out the surface. The
 * fill and the coloured icon share one clip height, so they are uncovered together, while the grey
 * icon is not clipped. Streak and reward item are kept outside the built state: calls before the
 * build only store them, and postConstruct replays both at its end. At most one fill runs at a
 * time, its tweens held in _fillTweens.
 */
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"

#include <algorithm>
#include <cmath>

#include "app/models/vo/LocationData.hpp"
#include "app/views/common/PresetEmitter.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/collections/CollectionIconSmall.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/ColorMatrixFilter.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"

namespace rez {

namespace {

// Moving only the clip's top uncovers content from below: the clip is as tall as the fill, so at y
// 0 it covers all of it and at the fill's height none.
constexpr auto CLIP_Y = memberProperty<&Container::clipY, &Container::setClipY>;
constexpr auto EMITTER_Y = memberProperty<&ParticleSystem::emitterY, &ParticleSystem::setEmitterY>;
/// A span not yet set counts as none: the first tween starts from an empty band.
constexpr TweenProperty<ParticleSystem> DISTANCE_SPAN{
    [](const ParticleSystem& system) { return static_cast<double>(system.distanceSpan().value_or(0.0f)); },
    [](ParticleSystem& system, double span) { system.setDistanceSpan(static_cast<float>(span)); }};

// The number hangs this far (design pixels) below the gauge's lower edge.
constexpr double COUNTER_DROP = 9;
// Side of the square text box in design pixels; the font size is a share of the font's own size,
// not of this box.
constexpr double COUNTER_BOX = 50;
constexpr float COUNTER_FONT_SHARE = 0.7f;
// The stars' band is a tenth narrower than the halos', which takes the whole chord.
constexpr float STARS_SPAN_SHARE = 0.9f;

/// The settings of one of the two bands that ride the fill's surface, over its preset.
struct BandLook {
    int maxParticles;
    double speed;  // design pixels a second
    double spreadY;
    int startSize;
    double startSizeVariance;
    int finishSize;
    double finishSizeVariance;
    // True sets the value to 0 in applyLook; false leaves what the preset carries.
    bool ownLifespanVariance;
    bool ownSpawnTime;
    float fadeOut;
    float alpha;
};
constexpr BandLook HALOS{40, 0.01, 1, 15, 0, 20, 0, true, true, 0.5f, 0.9f};
constexpr BandLook STARS{12, 0.02, 2, 7, 5, 12, 5, false, false, 0.1f, 1.0f};
constexpr float BAND_LIFESPAN = 2;
constexpr float BAND_FADE_IN = 0.1f;
// Light gold at the end of a particle's life, the blue free to wander a little.
constexpr ParticleColor BAND_FINISH{1, 1, 136 / 255.0f, 1};
// Half of the blue's mean of 136: spread to both sides, it runs from 68 to 204 of 255.
constexpr float BAND_FINISH_BLUE_VARIANCE = 68 / 255.0f;

// Overwrites only the listed settings, so whatever else the preset defines stays in force. The
// width is in screen pixels already, while the look's lengths are in design pixels and are scaled
// here.
void applyLook(ParticleSystem& system, const BandLook& look, double sf, float width) {
    ParticleConfig& config = system.config();
    // Sizes are cut to whole pixels: at a scale of 1.5 a start size of 15 gives 22.5 and so 22.
    // The speed must not go through this, since 0.01 would be cut to 0.
    const auto px = [sf](double value) { return static_cast<float>(truncateToInt(value * sf)); };
    config.maxParticles = look.maxParticles;
    config.speed = {static_cast<float>(look.speed * sf), 0};
    config.sourcePositionVariance = {width / 2, static_cast<float>(look.spreadY * sf)};
    config.startSize = {px(look.startSize), px(look.startSizeVariance)};
    config.finishSize = {px(look.finishSize), px(look.finishSizeVariance)};
    config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
    config.blendFuncDestination = ParticleConfig::BLEND_ONE_MINUS_SRC_ALPHA;
    config.startColor = RangedColor{ParticleColor{1, 1, 1, 1}, ParticleColor{0, 0, 0, 0}};
    config.finishColor = RangedColor{BAND_FINISH, ParticleColor{0, 0, BAND_FINISH_BLUE_VARIANCE, 0}};
    config.lifespan.value = BAND_LIFESPAN;
    if (look.ownLifespanVariance) config.lifespan.variance = 0;
    if (look.ownSpawnTime) config.spawnTime = 0;
    config.fadeInTime = BAND_FADE_IN;
    config.fadeInShare = 0;
    config.fadeOutTime = look.fadeOut;
    config.fadeOutShare = 0;
    system.setAlpha(look.alpha);
    system.setTouchable(false);
}

/// A holder of the fill's size, centred on the gauge: an invisible rectangle gives it its extent.
std::shared_ptr<Container> holderOfSize(float width, float height) {
    auto holder = std::make_shared<Container>();
    auto extent = std::make_shared<Quad>(width, height);
    extent->setAlpha(0);
    holder->addChild(extent);
    // With the pivot in the middle, a child placed at half the width and height lands on the
    // gauge's centre.
    holder->setPivot(width / 2, height / 2);
    holder->setTouchable(false);
    return holder;
}

}  // namespace

// The location is bound to the match context, and fillGauge reads it again at each fill.
StreakMeterWidget::StreakMeterWidget(std::string viewToken)
    : AbstractWidget(std::move(viewToken)), _location(this, "MatchManager", &IMatchContext::location), _random(this) {}

StreakMeterWidget::~StreakMeterWidget() = default;

// The streak is first held between 0 and the length. With a fill 100 high, 3 of 5 gives 100 * (1 -
// 0.6) = 40, so the lower 60 show; 7 of 5 counts as 5 and gives 0.
double StreakMeterWidget::fillLevel(int streak, int streakLength, double fillHeight) {
    if (streakLength <= 0) return fillHeight;
    const double shown = std::min(static_cast<double>(std::max(streak, 0)), static_cast<double>(streakLength));
    return fillHeight * (1 - shown / streakLength);
}

// Only the square of the depth counts, so above and below the centre are alike: radius 50 at depth
// 30 or -30 gives 40. The test keeps a negative number, even one from rounding, out of the square
// root.
double StreakMeterWidget::halfChord(double radius, double depth) {
    const double square = radius * radius - depth * depth;
    return square > 0 ? std::sqrt(square) : 0;
}

void StreakMeterWidget::postConstruct() {
    AbstractWidget::postConstruct();
    const std::shared_ptr<TextureAtlas> atlas = _assetManager->getTextureAtlas(AtlasEnum::CARDS_AND_COMMONS);
    // Without the atlas _built stays false, so later calls only store their values and touch none
    // of the absent children.
    if (!atlas) return;
    _dispatcher->listen(this, AppEvent::STREAK_NUM_UPDATE, &StreakMeterWidget::onStreakUpdate);
    const double sf = *_sf;

    _gauge = std::make_shared<Image>(atlas->texture("streak-meter"));
    _gauge->setPivot(_gauge->width() / 2, _gauge->height() / 2);
    _gauge->setTouchable(false);

    auto fillImage = std::make_shared<Image>(atlas->texture("streak-meter-bg"));
    _fillWidth = fillImage->width();
    _fillHeight = fillImage->height();
    _fill = std::make_shared<Container>();
    _fill->addChild(fillImage);
    _fill->setPivot(_fillWidth / 2, _fillHeight / 2);
    // Starts a full height down, so nothing of the fill shows until fillGauge moves the clip.
    _fill->setClipRect(Rect{0, _fillHeight, _fillWidth, _fillHeight});
    _fill->setTouchable(false);

    _rewardHolder = holderOfSize(_fillWidth, _fillHeight);
    _rewardHolder->setClipRect(Rect{0, _fillHeight, _fillWidth, _fillHeight});
    // Gets no clip, which keeps the grey copy whole at any streak.
    _dimmedRewardHolder = holderOfSize(_fillWidth, _fillHeight);

    _counterDisplay = std::make_shared<Container>();
    _counterBackground = std::make_shared<Image>(atlas->texture("cards-sequence-num-background"));
    _counterBackground->setScale(COUNTER_SCALE);
    _counterDisplay->addChild(_counterBackground);
    // Measured once the scaled background is in place. The text joins later, in setStreakNum, and
    // leaves this pivot as it is.
    _counterDisplay->setPivot(_counterDisplay->width() / 2, _counterDisplay->height() / 2);
    // Half the difference of the heights sets the two lower edges level: a gauge of 200 and a
    // display of 60 give 70, and 70 + 30 is the gauge's edge at 100. The drop is added to that.
    _counterDisplay->setY(static_cast<float>((_gauge->height() - _counterDisplay->height()) * 0.5 + COUNTER_DROP * sf));
    _counterDisplay->setTouchable(false);

    // The order of adding is the drawing order: the coloured icon covers the grey one, and the
    // number lies on top. makeEffects adds the bands itself, so its place among these calls
    // matters.
    addChild(_gauge);
    addChild(_fill);
    addChild(_dimmedRewardHolder);
    addChild(_rewardHolder);
    makeEffects();
    addChild(_counterDisplay);
    // Must be set before the two calls below, as both do nothing visible without it.
    _built = true;

    showRewardIcon();
    setStreakNum(_streakNum, false);
}

// Needs the fill's size, so it runs after the fill image is measured. Either band may end up null,
// with no atlas or no emitter made; the code that uses them checks each one, and the gauge works
// without them.
void StreakMeterWidget::makeEffects() {
    const std::shared_ptr<TextureAtlas> particles = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    if (!particles) return;
    const double sf = *_sf;
    _halos =
        makePresetEmitter(*_assetManager, AtlasEnum::NOTIFICATION_BUBBLES_PEX, particles->texture("halo"), *_juggler, *_random);
    _stars = makePresetEmitter(*_assetManager, AtlasEnum::RESULT_STARS_PEX, particles->texture("star"), *_juggler, *_random);
    for (const auto& [system, look] : {std::pair{_halos, &HALOS}, std::pair{_stars, &STARS}}) {
        if (!system) continue;
        applyLook(*system, *look, sf, _fillWidth);
        // The widget's origin is the gauge's centre, so half the fill's height down is its lower
        // edge, the surface of an empty gauge.
        system->setEmitterPosition(0, _fillHeight / 2);
        addChild(system);
        system->start();
    }
}

// Clears _built first, so that a streak set during the teardown is only stored. The streak and the
// reward item are kept for the next build.
void StreakMeterWidget::preDestroy() {
    _built = false;
    AbstractWidget::preDestroy();
    _dispatcher->unlistenAll(*this);
    // Comes before the bands are disposed, so no tween is left writing to them.
    stopFill();
    for (auto* system : {&_halos, &_stars}) {
        if (*system) {
            (*system)->stop(true);
            (*system)->dispose();
        }
        system->reset();
    }
    // setStreakNum makes a text only when there is none; a pointer kept here would leave the next
    // build's new counter display without its number.
    _counterText.reset();
    _rewardIcon.reset();
    _dimmedRewardIcon.reset();
}

void StreakMeterWidget::setRewardIcon(std::shared_ptr<CollectionItem> item) {
    if (!item) return;
    _rewardItem = std::move(item);
    showRewardIcon();
}

// Makes both icons anew, the coloured one for the clipped holder and the grey one for the
// unclipped holder. Called for a new item and at the end of the build, whichever completes the
// pair of item and built widget.
void StreakMeterWidget::showRewardIcon() {
    if (!_built || !_rewardItem) return;
    for (auto* icon : {&_rewardIcon, &_dimmedRewardIcon}) {
        if (*icon) (*icon)->removeFromParent(true);
        icon->reset();
    }
    // Also clears icons that hideRewardIcon has already let go of and that the pointers above no
    // longer reach. It takes the extent rectangles along, hence the new ones below.
    _rewardHolder->removeChildren(true);
    _dimmedRewardHolder->removeChildren(true);
    // The holders keep the fill's size through their extent rectangles.
    for (auto* holder : {&_rewardHolder, &_dimmedRewardHolder}) {
        auto extent = std::make_shared<Quad>(_fillWidth, _fillHeight);
        extent->setAlpha(0);
        (*holder)->addChild(extent);
    }
    _rewardIcon = std::make_shared<CollectionIconSmall>(viewToken(), _rewardItem, true);
    _rewardIcon->setPosition(_fillWidth / 2, _fillHeight / 2);
    _rewardHolder->addChild(_rewardIcon);
    _dimmedRewardIcon = std::make_shared<CollectionIconSmall>(viewToken(), _rewardItem, true);
    _dimmedRewardIcon->setPosition(_fillWidth / 2, _fillHeight / 2);
    _dimmedRewardIcon->setFilter(UiFactory::getDesaturation());
    _dimmedRewardHolder->addChild(_dimmedRewardIcon);
}

// Drops both pointers once the animations are started, so a second call finds no icon and returns.
// The item itself is kept, and a later build shows it again.
void StreakMeterWidget::hideRewardIcon() {
    if (!_rewardIcon || _rewardIcon->parent() != _rewardHolder.get()) return;
    _rewardIcon->hideWithAnimation();
    if (_dimmedRewardIcon) _dimmedRewardIcon->hideWithAnimation();
    _rewardIcon.reset();
    _dimmedRewardIcon.reset();
}

// Leaves the second argument at its default, so a streak that comes by event is animated.
void StreakMeterWidget::onStreakUpdate(const StreakUpdate& update) { setStreakNum(update.num); }

void StreakMeterWidget::setStreakNum(int value, bool animate) {
    _streakNum = value;
    if (!_built) return;
    // The text is made at first use. If the font is missing the pointer stays null, the gauge
    // still fills, and the next call tries again.
    if (!_counterText) {
        std::shared_ptr<BitmapFont> font = _assetManager->getBitmapFont(AtlasEnum::GAME_INFO_FONT);
        if (font) {
            const double sf = *_sf;
            const float box = static_cast<float>(COUNTER_BOX * sf);
            const float size = COUNTER_FONT_SHARE * font->size();
            _counterText = std::make_shared<BitmapFontTextField>(box, box, "", std::move(font), size, 0xFFFFFF);
            _counterText->setHAlign(TextAlign::Center);
            _counterText->setVAlign(VerticalAlign::Center);
            _counterText->setPivot(box / 2, box / 2);
            _counterText->setPosition(_counterBackground->width() / 2, _counterBackground->height() / 2);
            _counterText->setTouchable(false);
            _counterDisplay->addChild(_counterText);
        }
    }
    if (_counterText) _counterText->setText(std::to_string(value));
    fillGauge(animate);
}

// Works out one surface and applies it to the clips and the bands. For a fill of 100 by 100 and a
// streak of 3 of 5, level is 40, depth is -10 and the half chord is about 49, of which the stars
// take about 44.
void StreakMeterWidget::fillGauge(bool animate) {
    const std::shared_ptr<LocationData>& location = *_location;
    const int length = location ? location->streakLength() : 0;
    const double level = fillLevel(_streakNum, length, _fillHeight);
    // The length test matters: without a location both numbers may be 0, and 0 >= 0 would pass for
    // a full gauge.
    const bool full = length > 0 && _streakNum >= length;
    // Turns the distance from the fill's top into one from its centre, negative above it. That is
    // also the bands' y, because the widget's origin is the gauge's centre.
    const double depth = level - _fillHeight / 2.0;
    const double chord = halfChord(_fillWidth / 2.0, depth);
    // Brings the bands back after a full gauge has hidden them, for instance when the streak falls
    // to 0.
    for (const auto& system : {_halos, _stars}) {
        if (system) system->setVisible(true);
    }
    // A new fill starts from wherever the last one has got to.
    stopFill();
    if (!animate) {
        _fill->setClipY(static_cast<float>(level));
        _rewardHolder->setClipY(static_cast<float>(level));
        if (_halos) {
            _halos->setDistanceSpan(static_cast<float>(chord));
            _halos->setEmitterY(static_cast<float>(depth));
        }
        if (_stars) {
            _stars->setDistanceSpan(static_cast<float>(STARS_SPAN_SHARE * chord));
            _stars->setEmitterY(static_cast<float>(depth));
        }
        return;
    }
    // All the tweens share one duration and easing, which keeps the bands on the clip's edge
    // throughout. The bands' span goes straight from its old value to the new one and does not
    // follow the circle on the way.
    _fillTweens[0] = _juggler->tween(*_fill, FILL_SECONDS, Easing::EASE_IN_OUT).to(CLIP_Y, level);
    _fillTweens[1] = _juggler->tween(*_rewardHolder, FILL_SECONDS, Easing::EASE_IN_OUT).to(CLIP_Y, level);
    if (_stars) {
        _fillTweens[2] = _juggler->tween(*this, *_stars, FILL_SECONDS, Easing::EASE_IN_OUT)
                             .to(DISTANCE_SPAN, STARS_SPAN_SHARE * chord)
                             .to(EMITTER_Y, depth);
    }
    if (_halos) {
        auto halos =
            _juggler->tween(*this, *_halos, FILL_SECONDS, Easing::EASE_IN_OUT).to(DISTANCE_SPAN, chord).to(EMITTER_Y, depth);
        // A full gauge puts its band out once it has filled.
        if (full) {
            // Hangs on the halos' tween but hides both bands. A new fill that starts earlier
            // removes this tween through stopFill. The emitters are hidden, not stopped, so
            // showing them again is enough.
            _fillTweens[3] = std::move(halos).onComplete(*this, [this] {
                for (const auto& system : {_halos, _stars}) {
                    if (system) system->setVisible(false);
                }
            });
        } else {
            _fillTweens[3] = halos;
        }
    }
}

// Goes through all four handles, including those left empty because a band is absent, and clears
// each so that it is not removed twice.
void StreakMeterWidget::stopFill() {
    for (ClockHandle& tween : _fillTweens) {
        _juggler->remove(tween);
        tween = {};
    }
}

}  // namespace rez
