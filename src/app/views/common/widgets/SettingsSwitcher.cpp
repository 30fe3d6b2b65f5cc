/*
 * Draws the track, its words and the bar, and keeps the on/off state apart from the bar's
 * position. Code sets the state silently through setIsPressed, while a tap goes through onTouch,
 * which also slides the bar and raises the event. The state is thus already new while the bar is
 * still moving.
 */
#include "app/views/common/widgets/SettingsSwitcher.hpp"

#include <cmath>

#include "app/views/common/CentredPicture.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Touch.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

SettingsSwitcher::SettingsSwitcher(std::string viewToken) : AbstractWidget(std::move(viewToken)) {}

SettingsSwitcher::~SettingsSwitcher() = default;

void SettingsSwitcher::postConstruct() {
    AbstractWidget::postConstruct();
    _atlas = _assetManager->getTextureAtlas("settings-assets");
    _textsAtlas = _assetManager->getTextureAtlas("texts-assets");
    // Without both atlases there is no bar and no touch is heard, yet setIsPressed still stores
    // its value.
    if (!_atlas || !_textsAtlas) return;
    const double sf = *_sf;

    _bkg = std::make_shared<Image>(_atlas->texture("settings-toggle-background"));
    _onTxt = centredPicture(_textsAtlas->texture("switcher-on"));
    _offTxt = centredPicture(_textsAtlas->texture("switcher-off"));
    const auto wordsY = static_cast<float>(truncateToInt(_bkg->height() / 2 - sf));
    // The words stand at a quarter and three quarters of the track: 25 and 75 on a width of 100.
    _onTxt->setPosition(_bkg->width() / 4, wordsY);
    _offTxt->setPosition(_bkg->width() * 3 / 4, wordsY);
    _bar = centredPicture(_atlas->texture("settings-toogle-bar"));
    _bar->setY(static_cast<float>(truncateToInt(_bkg->height() / 2 - 2 * sf)));

    _content = std::make_shared<Container>();
    _content->addChild(_bkg);
    _content->addChild(_onTxt);
    _content->addChild(_offTxt);
    addChild(_content);
    // Added after the words, so that it covers them.
    addChild(_bar);
    setPivot(_bkg->width() / 2, _bkg->height() / 2);

    setHandCursor(true);
    listen(_touches, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    // Puts the bar at its off end. A state set before this is lost, so owners set theirs
    // afterwards.
    setIsPressed(false);
}

void SettingsSwitcher::preDestroy() {
    AbstractWidget::preDestroy();
    _touches.endRegistrations();
    // The slide works on the bar itself, so it is removed before the bar is released.
    if (_juggler && _bar) _juggler->removeByTarget(_bar.get());
    _bar.reset();
    _bkg.reset();
}

float SettingsSwitcher::barX(bool on) const {
    // At scale 1 on a track 100 wide, the bar's centre rests at 88 for on and 12 for off.
    const double half = BAR_WIDTH / 2.0 * *_sf;
    return static_cast<float>(on ? _bkg->width() - half : half);
}

void SettingsSwitcher::setIsPressed(bool value) {
    _isPressed = value;
    if (_bar && !_juggler->hasAnimationsOf(_bar.get())) _bar->setX(barX(value));
}

void SettingsSwitcher::onTouch(const TouchEvent& event) {
    if (!_bar || event.touch(*this, TouchPhase::Ended) == nullptr) return;
    const float target = std::trunc(barX(!_isPressed));
    // A tap during a slide replaces it, so two slides never pull the bar to opposite ends.
    _juggler->removeByTarget(_bar.get());
    _juggler->tween(*_bar, SLIDE_SECONDS).to(props::X, target);
    // Flipped before the event goes out, so a listener that asks isPressed() gets the value the
    // event carries.
    _isPressed = !_isPressed;
    dispatchEvent(TRIGGERED, SwitcherTriggered{_isPressed}, true);
}

}  // namespace rez
