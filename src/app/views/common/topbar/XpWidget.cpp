/*
 * Turns the player's stats and avatar into a picture, a level number and a masked progress bar.
 * Two bindings feed setUserStats and setUserAvatar, which keep what they get, so data may arrive
 * before or after postConstruct builds the parts. Progress passes through setPercent, whether set
 * at once or driven by the tweens of fill, and that one method keeps bar width, percent text and
 * mask in step. A tap sends the stored avatar out in an event.
 */
#include "app/views/common/topbar/XpWidget.hpp"

#include <algorithm>

#include "app/enums/UserPicEnum.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/display/Touch.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/models/IPlayerStats.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/ui/MaskedSprite.hpp"
#include "platform/utils/common/GuiUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/vo/Stats.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

// Lets a tween drive the progress through setPercent, so each step also updates the text and
// redraws the mask.
constexpr auto SHOWN_PERCENT = memberProperty<&XpWidget::percent, &XpWidget::setPercent>;

// The layout, in design pixels, from the background's left end and its middle line.
constexpr double PICTURE_SCALE = 0.8;
constexpr double PICTURE_X = -12;
constexpr double PICTURE_Y = -21.4;
constexpr double LEVEL_MIDDLE_X = 47;
constexpr double LABEL_TOP = -16;
constexpr double FIGURE_TOP = -7.5;
constexpr double TROUGH_X = 62;
constexpr double TROUGH_Y = -9;
constexpr double BAR_CAP = 9;
constexpr double BAR_MIDDLE = 9;

/// The level's lettering: gold from top to bottom, with a drop shadow and a warm glow.
GradientTextLook levelLook(double size, double sf) {
    GradientTextLook look;
    look.size = truncateToInt(size * sf);
    look.bold = true;
    look.colors = {0xFFF3B0, 0xF6C23C, 0xE08A1E};
    look.ratios = {0, 120, 255};
    look.gradRotation = 90;
    // Cutting to whole pixels can reach 0 on small scales: at 0.8, px(1) is 0 and px(3) is 2.
    const auto px = [sf](double value) { return static_cast<float>(truncateToInt(value * sf)); };
    look.filters = {DropShadowFilter{px(1), 90, 0x43210D, 1, px(1), px(1), 4},
                    DropShadowFilter{0, 0, 0x12041F, 0.6f, px(3), px(3), 1}};
    return look;
}

}  // namespace

bool XpWidget::s_updateWithAnimation = true;

XpWidget::XpWidget(std::string viewToken)
    : AbstractWidget(std::move(viewToken)),
      _boundStats(this, "StatsModel", &IPlayerStats::userStats, &XpWidget::setUserStats),
      _boundAvatar(this, "MatchManager", &IMatchContext::userAvatar, &XpWidget::setUserAvatar) {}

XpWidget::~XpWidget() = default;

// With xp 150 between limits 100 and 300 this is 50 / 200 = 0.25. The result is not clamped: XP
// past the limit gives more than 1, which setPercent has to cope with.
double XpWidget::neededPercent(const Stats& stats) {
    const double range = static_cast<double>(stats.xpLimit) - stats.xpPrevLimit;
    return range == 0 ? 0 : (static_cast<double>(stats.xp) - stats.xpPrevLimit) / range;
}

// Cutting instead of rounding keeps "100%" back until the level is full: 0.996 shows as "99%".
std::string XpWidget::percentText(double percent) { return std::to_string(truncateToInt(percent * 100)) + "%"; }

void XpWidget::postConstruct() {
    AbstractWidget::postConstruct();
    const std::shared_ptr<TextureAtlas> atlas = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    if (!atlas) return;
    const double sf = *_sf;
    const auto px = [sf](double value) { return static_cast<float>(truncateToInt(value * sf)); };

    _bkg = std::make_shared<Image>(atlas->texture("xp-widget-background"));
    _bkg->setY(-_bkg->height() / 2);
    addChild(_bkg);

    auto mask = std::make_shared<Image>(atlas->texture("xp-widget-mask"));
    mask->setPosition(px(TROUGH_X), px(TROUGH_Y));
    _barWidth = truncateToInt(mask->width());
    // The widest the bar may get: the trough plus the hidden lead. A trough of 120 at scale 1.5
    // gives 120 + 9 = 129.
    _maxBarWidth = _barWidth + truncateToInt(BAR_LEAD * sf);
    _masked = std::make_shared<MaskedSprite>();
    _masked->setMask(mask);
    _bar = std::make_shared<ThreeSlice>(atlas->texture("xp-widget-bar"), px(BAR_CAP), px(BAR_MIDDLE));
    _bar->setPosition(px(TROUGH_X - BAR_LEAD), px(TROUGH_Y));
    _masked->addChild(_bar);
    addChild(_masked);

    _highlight = std::make_shared<Image>(atlas->texture("xp-widget-highlight"));
    _highlight->setPosition(px(TROUGH_X), px(TROUGH_Y));
    addChild(_highlight);

    _lvl = std::make_shared<Image>(_textureUtil->createGradientedText("Lvl", levelLook(10, sf)));
    _lvl->setPosition(px(LEVEL_MIDDLE_X) - _lvl->width() / 2, px(LABEL_TOP));
    addChild(_lvl);

    // Without the font the widget works on with no percent text, which is why setPercent and
    // dispose test for it.
    if (std::shared_ptr<BitmapFont> font = _assetManager->getBitmapFont(AtlasEnum::TOPBAR_FONT)) {
        _percentText = std::make_shared<BitmapFontTextField>(_highlight->width(), _highlight->height(), "", std::move(font));
        _percentText->setPosition(_highlight->x(), _highlight->y());
        addChild(_percentText);
    }

    // Touched as a whole: its parts take no touches of their own.
    setTouchGroup(true);
    setHandCursor(true);
    // The parts are laid out from the background's left end and around its middle line; this pivot
    // makes the widget's x its centre too, which the top bar and the XP stream rely on.
    setPivotX(_bkg->width() / 2);
    // Set before the first values are shown, since setPercent and setLevel store the number but
    // draw nothing while this is false.
    _built = true;

    if (_stats) {
        setPercent(neededPercent(*_stats));
        setLevel(_stats->level);
    } else {
        setPercent(0);
    }
    applyAvatar();
    listen(*this, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    // The avatar object can be here before its picture is, so it is applied again when a picture
    // becomes ready, and after textures are restored.
    _dispatcher->listen(*this, PlatformEvent::USER_AVATAR_READY, [this] { applyAvatar(); });
    _dispatcher->listen(*this, PlatformEvent::ON_TEXTURES_RESTORED, [this] { applyAvatar(); });
}

void XpWidget::preDestroy() {
    // The tweens and listeners go first, so that none of them reaches a part that is released
    // below.
    stopFill();
    if (_dispatcher) _dispatcher->unlistenAll(*this);
    unlistenAll(*this);
    _built = false;
    AbstractWidget::preDestroy();
    _bkg.reset();
    _masked.reset();
    _bar.reset();
    _highlight.reset();
    _lvl.reset();
    _levelText.reset();
    _percentText.reset();
    _userPic.reset();
}

void XpWidget::dispose() {
    if (_bar) _bar->dispose();
    if (_masked) _masked->dispose();
    if (_percentText) _percentText->dispose();
    AbstractWidget::dispose();
}

void XpWidget::setUserStats(const std::shared_ptr<Stats>& stats) {
    if (!stats) return;
    // The first stats have nothing to compare with, so they count as unchanged and are set without
    // a fill.
    const bool xpChanged = _stats && _stats->xp != stats->xp;
    const bool levelChanged = _stats && _stats->level != stats->level;
    // A copy, so that later changes to the sender's object cannot alter the values the next call
    // compares with.
    _stats = stats->clone();
    if (!_built) return;
    if (s_updateWithAnimation && xpChanged) {
        fill(levelChanged);
    } else {
        stopFill();
        setPercent(neededPercent(*_stats));
        setLevel(_stats->level);
    }
}

// Replaces a running fill with one leg or two. Going from 0.8 to 0.3 of the following level, the
// bar runs up to 1, is emptied by the first leg's completion and then climbs to 0.3. Without a
// level change it goes straight to the target.
void XpWidget::fill(bool levelChanged) {
    stopFill();
    // The callbacks hold this snapshot themselves, so they do not depend on what _stats points to
    // by the time they run.
    const std::shared_ptr<Stats> stats = _stats;
    const double target = neededPercent(*stats);
    if (levelChanged) {
        _widgetAnim = _juggler->tween(*this, FILL_SECONDS, Easing::EASE_IN)
                          .to(SHOWN_PERCENT, 1)
                          .onComplete(*this,
                                      [this, stats] {
                                          setLevel(stats->nextLevel);
                                          setPercent(0);
                                      })
                          .then(FILL_SECONDS, Easing::EASE_OUT)
                          .to(SHOWN_PERCENT, target)
                          .onComplete(*this, [this, stats] { setLevel(stats->nextLevel); });
    } else {
        _widgetAnim =
            _juggler->tween(*this, FILL_SECONDS, Easing::EASE_OUT).to(SHOWN_PERCENT, target).onComplete(*this, [this, stats] {
                setLevel(stats->nextLevel);
            });
    }
}

void XpWidget::stopFill() {
    // Removal goes by target, not by handle, so it covers both legs of a level-up fill.
    if (_juggler) _juggler->removeByTarget(this);
    _widgetAnim = {};
}

void XpWidget::setPercent(double percent) {
    _percent = percent;
    if (!_built) return;
    // For a trough of 200 at scale 1, 0.25 gives 50 + 6 = 56, and 1.5 gives 306, capped at 206. At
    // 0 the 6 pixels of lead remain, lying left of the trough; a negative result ends at width 0.
    const int width = std::min(truncateToInt(_barWidth * percent) + truncateToInt(BAR_LEAD * *_sf), _maxBarWidth);
    _bar->setWidth(static_cast<float>(std::max(width, 0)));
    if (_percentText) _percentText->setText(percentText(percent));
    // The masked bar is drawn from render textures, so a new width needs them refreshed to be
    // seen.
    redraw();
}

void XpWidget::setLevel(int level) {
    _level = level;
    if (!_built) return;
    auto texture = _textureUtil->createGradientedText(std::to_string(level), levelLook(16, *_sf));
    _levelText = GuiUtil::updateTextTexture(_levelText, *this, std::move(texture));
    // Placed anew each time, because the width changes with the digits: at scale 1 a figure 20
    // wide starts at 47 - 10 = 37.
    _levelText->setPosition(static_cast<float>(truncateToInt(LEVEL_MIDDLE_X * *_sf - _levelText->width() / 2)),
                            static_cast<float>(truncateToInt(FIGURE_TOP * *_sf)));
}

void XpWidget::redraw() {
    if (_masked) _masked->refreshRenderTextures();
}

// A null avatar leaves a picture already shown in place, but taps then do nothing.
void XpWidget::setUserAvatar(const std::shared_ptr<UserAvatar>& avatar) {
    _userAvatar = avatar;
    applyAvatar();
}

// Needs the avatar, its picture and the built widget, which may come in any order. Each of their
// arrivals calls this, and the last one gets past the test. An existing picture is updated in
// place, so it keeps its position and its layer.
void XpWidget::applyAvatar() {
    if (!_userAvatar || !_built || !_userAvatar->avatar()) return;
    if (_userPic) {
        _userPic->updateUserAvatar(_userAvatar);
        return;
    }
    _userPic = std::make_shared<UserPic>(viewToken(), _userAvatar, &UserPicEnum::LOBBY_USER_PIC, PICTURE_SCALE);
    _userPic->setPosition(static_cast<float>(truncateToInt(PICTURE_X * *_sf)),
                          static_cast<float>(truncateToInt(PICTURE_Y * *_sf)));
    // Over the background's left end, under the level.
    addChildAt(_userPic, 1);
}

void XpWidget::onTouch(const TouchEvent& event) {
    if (event.touch(*this, TouchPhase::Ended) == nullptr || !_userAvatar) return;
    dispatchEvent(PlatformEvent::TOGGLE_USER_INFO, UserInfoToggle{_userAvatar}, true);
}

}  // namespace rez
